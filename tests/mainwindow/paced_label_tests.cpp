// The status line's pacing: its text is the latest at every moment, its paints are few, and the
// last text is always painted in the end.
#include "mainwindow/paced_label.h"

#include <QLabel>
#include <QtTest>

using mainwindow::PacedLabel;

namespace {

// Counts the label's paints and keeps the text each of them showed.
struct PaintRecorder : QObject {
    explicit PaintRecorder(QLabel &label) : label(label) { label.installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint) painted << label.text();
        return false;
    }
    QLabel &label;
    QStringList painted;
};

constexpr int IntervalMs = 200;

}  // namespace

class PacedLabelTests : public QObject {
    Q_OBJECT
private slots:
    void manyTextsFewPaintsAndTheLastOneShown() {
        QLabel label;
        label.resize(200, 20);
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        PacedLabel paced(&label, IntervalMs);
        PaintRecorder paints(label);
        for (int i = 0; i < 50; ++i) {
            paced.setText(QString::number(i));
            QCOMPARE(label.text(), QString::number(i));  // always the latest, for whoever reads it
            QCoreApplication::processEvents();
        }
        QVERIFY2(paints.painted.size() <= 2, qPrintable(paints.painted.join(' ')));
        QTRY_COMPARE(paints.painted.value(paints.painted.size() - 1), QString("49"));
        QVERIFY(paints.painted.size() <= 3);
    }

    void aTextToShowNowIsPaintedAtOnce() {
        QLabel label;
        label.resize(200, 20);
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        PacedLabel paced(&label, 10 * IntervalMs);
        PaintRecorder paints(label);
        paced.setText("Asking 10.0.0.1 (1 of 3)");
        QCoreApplication::processEvents();
        paced.setText("Asking 10.0.0.2 (2 of 3)");  // within the pause: not painted yet
        paced.setTextNow("3 price checkers");
        QTRY_VERIFY(paints.painted.contains("3 price checkers"));
        QVERIFY(!paints.painted.contains("Asking 10.0.0.2 (2 of 3)"));
        QTest::qWait(100);
        QCOMPARE(paints.painted.last(), QString("3 price checkers"));
    }
};

QTEST_MAIN(PacedLabelTests)
#include "paced_label_tests.moc"
