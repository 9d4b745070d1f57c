#include "InformationOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <algorithm>

#include "TrindelApp.h"

void CInformationOptions::AnswerIfAsked(int argc, char** argv)
{
    // Only a command line with an option can ask; every other start goes on at once.
    if (std::none_of(argv + std::min(argc, 1), argv + argc, [](const char* argument) { return argument[0] == '-'; }))
        return;
    int count = argc;
    const QCoreApplication application(count, argv);
    CTrindelApp::SetApplicationIdentity();
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Fabrino, the editor for the decorative stitch patterns of a computerised sewing machine."));
    // "-platform" and Qt's other one-dash options stay whole words.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("file"),
        QStringLiteral("The pattern (.stx) to open. While Fabrino runs, the running editor opens it."),
        QStringLiteral("[file]"));
    // Options that are not ours belong to Qt and are left to it.
    parser.parse(QCoreApplication::arguments());
    if (parser.isSet(version))
        parser.showVersion();
    if (parser.isSet(help))
        parser.showHelp();
}
