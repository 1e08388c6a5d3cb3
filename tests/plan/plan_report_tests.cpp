// The report's columns and its three printed forms, and which results count as success.
#include "plan/plan_report.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using plan::LineResult;
using plan::ReportRow;
using plan::Setting;
// Lets a LineResult travel in a QVariant, which is how Qt Test holds the data column that
// success_data() fills and success() fetches. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(LineResult)

namespace {

// Each setting covers a different case: the address changes, the server address is the same on
// both sides, the mask has no old value, the router has no new one, and the display mode is left
// empty on both. The label holds a comma and quotes. The CSV, JSON and table tests count on these
// values, so a change here moves their expectations.
ReportRow sampleRow() {
    ReportRow row;
    row.line = 4;
    row.mac = QStringLiteral("0.36.119.2.5.21");
    row.label = QStringLiteral("till 2, \"back\"");
    row.interfaceName = QStringLiteral("eth0");
    row.value(Setting::Ip) = {QStringLiteral("10.0.0.10"), QStringLiteral("10.0.0.20")};
    row.value(Setting::ServerIp) = {QStringLiteral("10.0.0.2"), QStringLiteral("10.0.0.2")};
    row.value(Setting::Mask) = {QString(), QStringLiteral("255.255.0.0")};
    row.value(Setting::RouterIp) = {QStringLiteral("10.0.0.254"), QString()};
    row.value(Setting::Name) = {QStringLiteral("-door"), QStringLiteral("Till 2")};  // as the module sent it
    row.result = LineResult::Failed;
    row.message = QStringLiteral("Setting not confirmed by price checker: SNM255.255.0.0");
    return row;
}

}  // namespace

// Qt Test runs each private slot as a test of its own, except success_data(), which supplies the
// rows that success() is run with.
class PlanReportTests : public QObject {
    Q_OBJECT
private slots:
    void columns() {
        // The lists are compared position by position, so the order counts too: the name pair
        // comes after the message, not beside the other settings.
        QCOMPARE(plan::reportColumns(),
                 (QStringList{"line", "mac", "label", "interface", "ip_old", "ip_new", "server_ip_old", "server_ip_new",
                              "router_ip_old", "router_ip_new", "mask_old", "mask_new", "display_mode_old",
                              "display_mode_new", "result", "message", "name_old", "name_new"}));
    }

    void csvQuotesWhatNeedsIt() {
        const QString csv = plan::reportCsv({sampleRow()});
        const QStringList records = csv.split(QStringLiteral("\r\n"));
        QCOMPARE(records.size(), 3);  // header, the row, and the empty rest after the last CRLF
        QCOMPARE(records[1], QStringLiteral("4,0.36.119.2.5.21,\"till 2, \"\"back\"\"\",eth0,10.0.0.10,10.0.0.20,"
                                            "10.0.0.2,10.0.0.2,10.0.0.254,,,255.255.0.0,,,failed,"
                                            "Setting not confirmed by price checker: SNM255.255.0.0,'-door,Till 2"));
    }

    // A label from the plan that a spreadsheet would run as a formula is written as text.
    void csvLabelIsNeverAFormula() {
        ReportRow row = sampleRow();
        row.label = QStringLiteral("=HYPERLINK(\"http://x\")");
        const QStringList records = plan::reportCsv({row}).split(QStringLiteral("\r\n"));
        // The apostrophe comes inside the opening quote: it belongs to the text, and the label's
        // own quotes then cause the whole field to be quoted.
        QVERIFY2(records[1].startsWith(QStringLiteral("4,0.36.119.2.5.21,\"'=HYPERLINK(")), qPrintable(records[1]));
    }

    void jsonHasEveryKey() {
        const QJsonArray rows = QJsonDocument::fromJson(plan::reportJson({sampleRow()}).toUtf8()).array();
        QCOMPARE(rows.size(), 1);
        const QJsonObject row = rows.first().toObject();
        // Empty values need their keys too. The count shows this, since toString() gives an empty
        // string for a missing key as well.
        QCOMPARE(row.keys().size(), plan::reportColumns().size());
        QCOMPARE(row.value("line").toInt(), 4);
        QCOMPARE(row.value("label").toString(), QStringLiteral("till 2, \"back\""));
        QCOMPARE(row.value("mask_old").toString(), QString());
        QCOMPARE(row.value("result").toString(), QStringLiteral("failed"));
        // The apostrophe is for CSV only; JSON keeps the bare value.
        QCOMPARE(row.value("name_old").toString(), QStringLiteral("-door"));
        QCOMPARE(row.value("name_new").toString(), QStringLiteral("Till 2"));
    }

    // A setting shows "old -> new" only where the plan changes it; "?" for a value not read.
    void tableShowsTheChanges() {
        const QStringList lines = plan::reportTable({sampleRow()}).split('\n');
        QVERIFY(lines[0].startsWith("line  mac"));
        QVERIFY(lines[1].contains("10.0.0.10 -> 10.0.0.20"));
        QVERIFY(lines[1].contains("? -> 255.255.0.0"));
        // Old and new server address are equal, so no arrow may follow.
        QVERIFY(!lines[1].contains("10.0.0.2 ->"));
        QVERIFY(lines[1].contains("10.0.0.254"));
        QVERIFY(QRegularExpression("message +name$").match(lines[0].trimmed()).hasMatch());
        QVERIFY(lines[1].trimmed().endsWith("-door -> Till 2"));
    }

    void success_data() {
        QTest::addColumn<LineResult>("result");
        QTest::addColumn<bool>("succeeded");
        QTest::newRow("ok") << LineResult::Ok << true;
        QTest::newRow("unchanged") << LineResult::Unchanged << true;
        QTest::newRow("change (preview)") << LineResult::Change << true;
        QTest::newRow("not found") << LineResult::NotFound << false;
        QTest::newRow("conflict") << LineResult::Conflict << false;
        QTest::newRow("not answering") << LineResult::NotAnswering << false;
        QTest::newRow("busy") << LineResult::Busy << false;
        QTest::newRow("password") << LineResult::PasswordNeeded << false;
        QTest::newRow("failed") << LineResult::Failed << false;
        QTest::newRow("skipped") << LineResult::Skipped << false;
    }
    void success() {
        QFETCH(LineResult, result);
        QFETCH(bool, succeeded);
        ReportRow row;
        row.result = result;
        // Beside a row that succeeded, the tested result alone decides the whole list: one failure
        // is enough.
        ReportRow ok;
        ok.result = LineResult::Ok;
        QCOMPARE(plan::succeeded(result), succeeded);
        QCOMPARE(plan::allSucceeded({ok, row}), succeeded);
    }
};

QTEST_GUILESS_MAIN(PlanReportTests)
#include "plan_report_tests.moc"
