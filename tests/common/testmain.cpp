#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstring>

namespace {
// Qt's complaints about unknown slots or signals mean a connection silently
// did nothing; make them fail the test that caused them.
void failOnBrokenConnections(QtMsgType type, const QMessageLogContext &, const QString &msg)
{
    const QByteArray text = msg.toLocal8Bit();
    std::fprintf(stderr, "%s\n", text.constData());
    if (type == QtWarningMsg &&
        (text.contains("No such slot") || text.contains("No such signal") ||
         text.contains("No matching signal"))) {
        ADD_FAILURE() << "Qt: " << text.constData();
    }
}
}  // namespace

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    qInstallMessageHandler(failOnBrokenConnections);
    return RUN_ALL_TESTS();
}
