#pragma once
// What the tests of the General Ledger window's statements and cash reports
// share: stub templates that record what they receive, the viewer caught
// with the values (and their kinds) its template got, and the preparation
// of a month through the window's own item.
#include "ledger/LedgerFixture.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "reports/frmReportViewer.h"
#include "reports/frmSelectPeriod.h"
#include "reports/modReports.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <QPushButton>

namespace orltest_ledger_reports {

// A template of eight string positions p0 to p7, or of the names given.
inline QString stubTemplate(const QStringList &names)
{
    QString params;
    for (int i = 0; i < 8 && names.isEmpty(); ++i)
        params += QStringLiteral("{\"name\": \"p%1\", \"type\": \"string\", \"default\": \"\"},").arg(i);
    for (const QString &n : names)
        params += QStringLiteral("{\"name\": \"%1\", \"type\": \"string\", \"default\": \"\"},").arg(n);
    params.chop(1);
    return QStringLiteral(R"({"format": "orlanbrooke-report 1", "title": "Stub",
 "page": {"size": "A4", "orientation": "portrait", "margins": [10, 10, 10, 10]},
 "parameters": [%1], "tables": [], "source": {"query": "SELECT 1 AS One"},
 "sections": [{"kind": "detail", "height": 5, "objects": [
   {"type": "text", "x": 0, "y": 0, "w": 50, "h": 5, "text": "Stub"}]}]})")
        .arg(params);
}

struct Seen {
    QString caption, file;
    QStringList values;   // in the template's order; "name=value" for a named one
    QStringList numbers;  // the values handed over as whole numbers, not texts
    bool tree = false;
    QString text;
};

inline QStringList L(std::initializer_list<const char *> items)
{
    QStringList out;
    for (const char *i : items)
        out << QString::fromUtf8(i);
    return out;
}

// The printed text holds the line, blanks between words squeezed.
inline bool holds(const QString &text, const QString &line)
{
    return text.simplified().contains(line);
}

// The month dialog answered with `month` and OK.
inline std::function<void(QDialog *)> pickMonth(const QDate &month)
{
    return [month](QDialog *d) {
        auto *f = static_cast<frmSelectPeriod *>(d);
        f->dtpReportDate->setDate(month);
        f->cmdOption[0]->click();
    };
}

class LedgerReportTest : public orltest_ledger::LedgerTest {
protected:
    void TearDown() override
    {
        module1::CurrentReport.reset();
        modReports::SetProgramFolder(QString());
        orltest_ledger::LedgerTest::TearDown();
    }
    void useStubs()
    {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("Reports"));
        modReports::SetProgramFolder(dir.path());
    }
    void useTemplates() { modReports::SetProgramFolder(QStringLiteral(ORL_SOURCE_DIR)); }
    void stub(const QString &file, const QStringList &names = {})
    {
        QFile f(QDir(dir.path()).filePath(QStringLiteral("Reports/") + file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(stubTemplate(names).toUtf8());
    }
    // The viewer's caption, file and values; rendered when asked; closed.
    void expectViewer(bool render = false)
    {
        ui.expectModal(QStringLiteral("frmReportViewer"), [this, render](QDialog *d) {
            auto *v = static_cast<frmReportViewer *>(d);
            Seen s;
            s.caption = v->windowTitle();
            s.tree = v->ShowGroupTree;
            s.file = QFileInfo(module1::CurrentReport->fileName()).fileName();
            for (const auto &p : module1::CurrentReport->ParameterFields()) {
                if (!p.HasCurrentValue())
                    continue;
                const bool positional = p.ParameterFieldName.size() == 2 && p.ParameterFieldName.startsWith(u'p');
                const QString shown = (positional ? QString() : p.ParameterFieldName + u'=') + p.value().toString();
                s.values << shown;
                if (p.value().typeId() == QMetaType::Int || p.value().typeId() == QMetaType::LongLong)
                    s.numbers << shown;
            }
            if (render)
                s.text = module1::CurrentReport->render(db.cn()).text();
            seen.push_back(s);
            d->reject();
        });
    }
    void prepare(const QDate &month)
    {
        ui.expectModal(QStringLiteral("frmEntPeriod"), [&](QDialog *d) {
            auto *p = static_cast<frmEntPeriod *>(d);
            p->dtpPeriod->setDate(month);
            ui.expectBox(QStringLiteral("Financial Report Preparation Completed."));
            p->cmdOption0->click();
            if (p->isVisible())
                p->cmdOption1->click();
        });
        w->item(QStringLiteral("mnuEnter(0)"))->trigger();
        ASSERT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    // Runs a menu item and hands back the one viewer it showed.
    Seen run(const QString &control, bool render = false)
    {
        seen.clear();
        expectViewer(render);
        w->item(control)->trigger();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(seen.size(), 1u) << control.toStdString();
        return seen.empty() ? Seen{} : seen.front();
    }
    void open() { w = std::make_unique<frmGL>(); }
    // The item run and its dialog closed by `cancel`: nothing printed.
    void expectCancelled(const char *control, const char *dialog, const std::function<void(QDialog *)> &cancel)
    {
        SCOPED_TRACE(control);
        ui.expectModal(QString::fromLatin1(dialog), cancel);
        w->item(QString::fromLatin1(control))->trigger();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_FALSE(module1::CurrentReport);
    }
    // With `period` as the month last prepared, the item asks for the
    // preparation in one box and prints nothing.
    void expectAsksForPreparation(const char *control, const char *period)
    {
        SCOPED_TRACE(std::string(control) + " " + period);
        module1::rptpdEnd = QString::fromLatin1(period);
        const size_t before = ui.boxes().size();
        ui.expectBox(QStringLiteral("Please run Financial Report Preparation first."));
        w->item(QString::fromLatin1(control))->trigger();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(ui.boxes().size(), before + 1);
        EXPECT_FALSE(ui.programEnded());
        EXPECT_FALSE(module1::CurrentReport);
    }
    // The last box is the "Application Error" box naming the template's path
    // and the item's procedure; the window stays and the program goes on.
    void expectErrorBox(const char *file, const char *procedure)
    {
        ASSERT_FALSE(ui.boxes().empty());
        const auto &box = ui.boxes().back();
        EXPECT_EQ(box.title, QStringLiteral("Application Error"));
        EXPECT_TRUE(box.text.contains(QDir(dir.path()).filePath(QString::fromLatin1(file)))) << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(QString::fromLatin1(procedure))) << box.text.toStdString();
        EXPECT_FALSE(ui.programEnded());
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(module1::CurrentReport);
    }
    // The cash account of the shared books, as the cash reports know it.
    void markCash() { db.exec(QStringLiteral("UPDATE ACCTCODE SET IsBankAcct = 1 WHERE Code = '1010';")); }

    QTemporaryDir dir;
    std::vector<Seen> seen;
    std::unique_ptr<frmGL> w;
};

} // namespace orltest_ledger_reports
