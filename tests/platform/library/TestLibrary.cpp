// A library for the library-loading tests: one entry point with a known answer.
extern "C"
#ifdef _WIN32
__declspec(dllexport)
#else
__attribute__((visibility("default")))
#endif
int FabrinoTestAnswer(int question)
{
    return question + 41;
}

// As the data-manager library: remembers the language it was told.
static int g_nLastLanguage = 0;

extern "C"
#ifdef _WIN32
__declspec(dllexport)
#else
__attribute__((visibility("default")))
#endif
void Lexiswap(int language)
{
    g_nLastLanguage = language;
}

extern "C"
#ifdef _WIN32
__declspec(dllexport)
#else
__attribute__((visibility("default")))
#endif
int FabrinoTestLastLanguage()
{
    return g_nLastLanguage;
}
