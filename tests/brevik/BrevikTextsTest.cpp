/*
 * Checks the two text tables against each other, then loads the built library and calls it through
 * its exported names. The text test needs no library. The library tests share a fixture that loads
 * it before each test body and turns a name into a typed function pointer, so what they see is
 * what a program loading the library gets.
 */
#include <QLibrary>
#include <gtest/gtest.h>

#include "brevik/Brevik.h"
#include "brevik/BrevikTexts.h"

namespace {

TEST(BrevikTextsTest, EveryTextIsThereInBothLanguages)
{
    // Count closes the enumeration, so a text added before it is covered here without any change
    // to the loop.
    for (int i = 0; i < static_cast<int>(BrevikText::Count); ++i) {
        const auto text = static_cast<BrevikText>(i);
        EXPECT_STRNE(BrevikTexts::English(text), "") << i;
        EXPECT_STRNE(BrevikTexts::Japanese(text), "") << i;
        EXPECT_STRNE(BrevikTexts::English(text), BrevikTexts::Japanese(text)) << i;
        EXPECT_EQ(QString::fromUtf8(BrevikTexts::English(text)).count('%'),
                  QString::fromUtf8(BrevikTexts::Japanese(text)).count('%'))
            << "the same arguments in both: " << i;
    }
    EXPECT_EQ(BrevikTexts(1041)(BrevikText::Delete), "削除");
    EXPECT_EQ(BrevikTexts(1042)(BrevikText::Delete), "Delete") << "only 1041 is Japanese";
}

// The built library itself, loaded as the editor loads it.
class BrevikLibraryTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(library.load()) << library.errorString().toStdString(); }
    template <class Function>
    Function* Entry(const char* name)
    {
        // resolve() gives null for a name that is not exported, and the cast checks nothing:
        // Function must match the exported signature.
        return reinterpret_cast<Function*>(library.resolve(name));
    }
    QLibrary library{QStringLiteral(FABRINO_BREVIK)};
};

TEST_F(BrevikLibraryTest, ExportsItsEntryPointsAndNothingOfTheDocumentCore)
{
    for (const char* name : {"Lexiswap", "ManageDialog", "ManageStxDialog", "WriteDialog", "WriteSendDialog",
                             "WriteSendStxDialog", "ShowErrorMessage"})
        EXPECT_NE(library.resolve(name), nullptr) << name;
    EXPECT_EQ(library.resolve("_ZN11CTrindelDoc7ReadStxERSi"), nullptr) << "the document core leaks out";
}

TEST_F(BrevikLibraryTest, LexiswapAndTheRefusingEntryPoints)
{
    auto* lexiswap = Entry<BrevikLexiswapFunction>("Lexiswap");
    EXPECT_EQ(lexiswap(1041), 1041);
    // 7 is neither language, and the answer is 1033 instead of the 7 passed in.
    EXPECT_EQ(lexiswap(7), 1033);
    for (const char* name : {"ManageDialog", "WriteDialog", "WriteSendDialog"})
        EXPECT_EQ(Entry<BrevikRefusingDialogFunction>(name)(), 0) << name;
    EXPECT_EQ(Entry<BrevikShowErrorMessageFunction>("ShowErrorMessage")(nullptr, nullptr), 0);

    // Nothing to write: refused before any dialog, the caller's buffers untouched.
    char16_t folder[260] = u"/media/u/STICK";
    int selection = 0;
    auto* write = Entry<BrevikWriteSendStxDialogFunction>("WriteSendStxDialog");
    // The folder size is given in bytes: 260 units of 2 bytes make 520.
    EXPECT_EQ(write(nullptr, 84, u"Rose.stx", folder, sizeof(folder), &selection, nullptr, 0), 0);
    EXPECT_EQ(QString::fromUtf16(folder), "/media/u/STICK");
    EXPECT_EQ(selection, 0);
}

}  // namespace
