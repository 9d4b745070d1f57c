#include "TrindelDoc.h"

CStitch* CTrindelDoc::AddPoint()
{
    m_stitches.push_back(std::make_unique<CStitch>());
    SetModifiedFlag(true);
    return m_stitches.back().get();
}
