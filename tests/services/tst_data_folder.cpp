// The first start creates DATA/ for the user who runs the program alone, whatever the
// umask, like quelm.ini.

#include "sandbox.h"

#include <QFileInfo>
#include <QTest>
#include <sys/stat.h>

class DataFolderTest : public QObject {
    Q_OBJECT
private slots:
    void firstStartIsOwnerOnlyUnderAnOpenUmask();
};

void DataFolderTest::firstStartIsOwnerOnlyUnderAnOpenUmask()
{
    // A umask of 0 strips no mode bits, so any owner-only mode must come from the program itself.
    // The old mask is kept and put back at the end.
    const mode_t before = ::umask(0);
    {
        harness::Sandbox sandbox;
        sandbox.openDatabases();
        constexpr QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                              QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        // The folder and both database files must each exist, grant nothing to group or others,
        // and let the owner write.
        for (const char *path : {"DATA", "DATA/Quelm.db", "DATA/SNF.db"}) {
            const QFileInfo info(sandbox.path(QLatin1String(path)));
            QVERIFY2(info.exists(), path);
            QVERIFY2(!(info.permissions() & others), path);
            QVERIFY2(info.permissions() & QFile::WriteOwner, path);
        }
    }
    ::umask(before);
}

QTEST_MAIN(DataFolderTest)
#include "tst_data_folder.moc"
