#pragma once
// A private CUPS server for one test: cupsd runs on a socket in a temporary folder, the
// program's spooler calls reach it through CUPS_SERVER, and each raw queue prints to a
// socket on loopback where socat appends every byte it gets to a file, so a test reads
// exactly what the printer would have received.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace harness {

class PrintServer {
public:
    // Starts cupsd and waits until it answers.
    PrintServer();
    // Stops cupsd and the listeners, and points the spooler calls back where they were.
    ~PrintServer();
    PrintServer(const PrintServer &) = delete;
    PrintServer &operator=(const PrintServer &) = delete;

    bool isReady() const { return ready_; }
    QString errorText() const { return error_; }
    QString socketPath() const;

    // A raw queue `name` (no driver: bytes pass unchanged), optionally the default one.
    bool addRawQueue(const QString &name, bool makeDefault = false);
    bool makeDefault(const QString &name);

    // Everything the queue's printer has received so far.
    QByteArray captured(const QString &name) const;

    // Stops the queue: jobs sent to it wait there (until purged or resumed).
    bool holdJobs(const QString &name);

    // A raw job as another program would send it; its id, 0 on failure.
    int submitJob(const QString &queue, const QByteArray &bytes, const QString &title);

    struct Job {
        int id = 0;
        QString title;
        bool finished = false; // completed, cancelled or aborted
    };
    // The queue's jobs, finished ones too (a purged job is gone).
    QList<Job> jobs(const QString &queue) const;
    int waitingJobs(const QString &queue) const;
    // Waits until the queue has no job left to print.
    bool waitUntilPrinted(const QString &queue) const;

private:
    bool ippCommand(int operation, const QString &queue, const QString &deviceUri = {}) const;
    QString fail(const QString &why);

    QTemporaryDir dir_;
    QProcess cupsd_;
    QMap<QString, std::shared_ptr<QProcess>> listeners_;
    QByteArray oldServer_;
    QByteArray oldLpdest_;
    QByteArray oldPrinter_;
    bool ready_ = false;
    QString error_;
};

} // namespace harness
