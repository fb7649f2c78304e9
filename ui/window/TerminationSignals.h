#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGHUP and SIGINT, which would end the program at once, come instead as Received on
// the event loop, where the program can keep its work before it ends. One object in a process;
// once it is gone, the signals end the program at once again.
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

signals:
    void Received(int signal);

private:
    static void Handle(int signal);
    void Read();

    QSocketNotifier* notifier_;
};
