// A library for the library-loading tests: one entry point with a known answer.
#ifdef _WIN32
#define TEST_EXPORT __declspec(dllexport)
#else
#define TEST_EXPORT __attribute__((visibility("default")))
#endif

extern "C" TEST_EXPORT int FabrinoTestAnswer(int question)
{
    return question + 41;
}

// As the data-manager library: remembers the language it was told.
static int g_nLastLanguage = 0;

extern "C" TEST_EXPORT void Lexiswap(int language)
{
    g_nLastLanguage = language;
}

extern "C" TEST_EXPORT int FabrinoTestLastLanguage()
{
    return g_nLastLanguage;
}
