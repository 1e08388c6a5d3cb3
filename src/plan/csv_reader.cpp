// An RFC 4180 reader that counts physical lines.
#include "plan/csv_reader.h"

#include <QCoreApplication>

namespace plan {
namespace {

// Splits a text into records in one forward pass, with pos_ and line_ as the state its methods
// share. records() calls record() until the text ends; record() hands each cell to quotedField()
// or plainField(), which stop on the comma, line end or text end that record() then handles. A
// fault ends only its own record, and reading goes on behind it.
class CsvScanner {
public:
    explicit CsvScanner(const QString &text) : text_(text) {
        if (text_.startsWith(QChar(0xFEFF))) pos_ = 1;
    }

    QList<CsvRecord> records() {
        QList<CsvRecord> result;
        while (pos_ < text_.size()) result << record();
        return result;
    }

private:
    bool atEnd() const { return pos_ >= text_.size(); }
    // Past the end this gives a null QChar, so callers can look ahead without a bounds check.
    QChar peek(qsizetype ahead = 0) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : QChar(); }
    bool atLineEnd() const {
        return peek() == QLatin1Char('\n') || (peek() == QLatin1Char('\r') && peek(1) == QLatin1Char('\n'));
    }
    // Steps over a CRLF or LF, counting the line.
    void takeLineEnd() {
        // Call only when atLineEnd() holds: a CR is taken to have its LF behind it.
        pos_ += peek() == QLatin1Char('\r') ? 2 : 1;
        ++line_;
    }
    void skipBlanks() {
        while (peek() == QLatin1Char(' ') || peek() == QLatin1Char('\t')) ++pos_;
    }
    // After a fault the rest of the physical line belongs to the faulty record.
    void skipRestOfLine() {
        while (!atEnd() && !atLineEnd()) ++pos_;
        if (!atEnd()) takeLineEnd();
    }

    CsvRecord record() {
        CsvRecord record;
        record.line = line_;
        for (;;) {
            QString field;
            const qsizetype start = pos_;
            skipBlanks();
            if (peek() == QLatin1Char('"')) {
                if (!quotedField(field, record)) return record;
            } else {
                // Blanks before an opening quote are dropped, but those of a plain cell belong to
                // it, so the position goes back.
                pos_ = start;
                if (!plainField(field, record)) return record;
            }
            record.fields << field;
            if (atEnd()) return record;
            if (atLineEnd()) {
                takeLineEnd();
                return record;
            }
            // A comma at the very end still yields one more, empty cell: "a," gives two fields.
            ++pos_;  // the comma
        }
    }

    // Reads up to the comma or line end that ends the field.
    bool plainField(QString &field, CsvRecord &record) {
        while (!atEnd() && !atLineEnd() && peek() != QLatin1Char(',')) {
            if (peek() == QLatin1Char('"'))
                return fail(record,
                            QCoreApplication::translate("plan", "a quote inside a cell that does not start with one"));
            field += peek();
            ++pos_;
        }
        return true;
    }

    bool quotedField(QString &field, CsvRecord &record) {
        // line_ moves on inside a multi-line cell, so the opening line is kept for the
        // unclosed-quote report.
        const int openedOn = line_;
        ++pos_;
        for (;;) {
            if (atEnd()) {
                record.problem = QCoreApplication::translate("plan", "a quote that is not closed");
                record.problemLine = openedOn;
                return false;
            }
            const QChar c = peek();
            if (c == QLatin1Char('"')) {
                // A doubled quote stands for one: "a""b" in quotes reads as a"b.
                if (peek(1) != QLatin1Char('"')) break;
                field += c;
                pos_ += 2;
                continue;
            }
            if (c == QLatin1Char('\n')) ++line_;
            field += c;
            ++pos_;
        }
        ++pos_;  // the closing quote
        skipBlanks();
        if (!atEnd() && !atLineEnd() && peek() != QLatin1Char(','))
            return fail(record, QCoreApplication::translate("plan", "text after a closing quote"));
        return true;
    }

    bool fail(CsvRecord &record, const QString &problem) {
        record.problem = problem;
        // Noted before the skip, which moves line_ to the next line.
        record.problemLine = line_;
        skipRestOfLine();
        return false;
    }

    const QString &text_;
    qsizetype pos_ = 0;
    int line_ = 1;
};

}  // namespace

QList<CsvRecord> readCsvRecords(const QString &text) { return CsvScanner(text).records(); }

}  // namespace plan
