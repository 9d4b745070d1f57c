#pragma once

// String-table ids of the messages of the transfer to the companion program.
namespace ids {

constexpr int IDS_TRANSFER_FAILED = 11106;     // "Data transfer failed.\nTransfer data again."

}  // namespace ids
