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
