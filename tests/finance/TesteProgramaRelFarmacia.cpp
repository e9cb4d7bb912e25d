// The pharmacy reports in the started program: Farmácia › Relatórios opens the report window as a
// user clicks it (not the not-available message), on the database and the farm the first start
// made; a purchase of 5 bottles at 10,00 and 2 at 16,00 prints 7 for 82,00, 11,71 a bottle,
// read back from the PDF.
#include "core/app/RegistroFormularios.h"
#include "core/db/vdConnection.h"
#include "finance/RelFarmacia.h"
#include "finance/TfmrRelFarmacia.h"
#include "reportengine/Documento.h"
#include "support/JanelaAberta.h"
#include "support/PdfTeste.h"
#include "tests/programs/ProgramaTeste.h"
#include "ui/controls/TvdDate.h"
#include "ui/main/fmrMenu.h"
#include "ui/reports/fvdFormPreview2002.h"
#include "ui/util/FormHelpers.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

using ProgramaTeste::Processa;

// Writes two purchases of one vaccine straight into the tables, then prints the purchase report
// from the window that the menu action opens. The preview hook copies the laid-out document, which
// becomes a PDF in a temporary folder and is read back as text. That text is kept outside the
// window's callback, so it is checked after the window has closed.
class ProgramaRelFarmacia : public ProgramaTeste::TProgramaIniciado {};

TEST_F(ProgramaRelFarmacia, RelatoriosPeloMenuImprimemACompra) {
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        TvdConnection& c = *vdAplicacao.GetADOConnection();
        const QString granja = vdAplicacao.GetEmpresa();
        // Three days back, with the period set one day to each side, puts both purchases inside
        // the range and keeps its end before today.
        const QDate dia = QDate::currentDate().addDays(-3);
        try {
            c.ExecutaComando(QStringLiteral("INSERT INTO emrVacina (cdVacina, nmVacina, flTipo, relacaoUnidade, flSituacao, unidadeCompra, "
                                            "unidadeConsumo) VALUES (10, 'VACINA CIRCO', 'V', 50, 'A', 'Frasco', 'Dose')"));
            // 5 x 10 + 2 x 16 = 82 for 7 bottles, and 82 / 7 rounds to 11,71. The uneven
            // quantities matter: a plain mean of the two prices would be 13,00.
            for (const auto& [qt, valor] : {std::pair{5, 10}, std::pair{2, 16}})
                c.ExecutaComando(QStringLiteral("INSERT INTO emrLancamentoVacina (cdLancamentoVacina, cdEmpresa, cdVacina, dtLancamento, "
                                                "flTipoLancamento, qtVacina, vlUnitario) VALUES (GEN_ID(SEQ_EMRLANCAMENTOVACINA, 1), %1, 10, '%2', "
                                                "'C', %3, %4)")
                                     .arg(granja, dia.toString(Qt::ISODate))
                                     .arg(qt)
                                     .arg(valor));
        } catch (const std::exception& e) {
            // FAIL leaves the lambda, so no window is opened on half-written data.
            FAIL() << e.what();
        }
        // Found by the form name the action carries, not by its caption; the pointer stays null if
        // no action has it.
        QAction* relatorios = nullptr;
        for (QAction* a : menu.findChildren<QAction*>())
            if (a->property("vdFormName").toString() == QLatin1String("fmrRelFarmacia")) relatorios = a;
        ASSERT_NE(relatorios, nullptr);
        QTemporaryDir pasta;
        QString pdf;
        const bool aberto = AoMostrar<TfmrRelFarmacia>([relatorios] { relatorios->trigger(); }, [&](TfmrRelFarmacia& f) {
            Processa();
            // The purchase report is already selected on opening, which is why the test does not
            // choose an item.
            EXPECT_EQ(f.ItemID(), RelFarmacia::Compra);
            f.dtInicialPeriodo->SetData(dia.addDays(-1));
            f.dtFinalPeriodo->SetData(dia.addDays(1));
            TDocumentoRelatorio doc;
            // The hook fills doc during the click below, and the PDF is made from it right after,
            // while the window is still open.
            f.MostraPreview = [&](TfvdFormPreview2002& p) { doc = p.Documento(); };
            f.btVisualizar->click();
            pdf = TextoDoPdf(doc, pasta.filePath(QStringLiteral("compra.pdf")));
            f.close();
        });
        // If the window never showed, pdf is still empty and the checks below would say nothing
        // about the report.
        ASSERT_TRUE(aberto) << mensagens.join(" | ").toStdString();
        EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel()));
        EXPECT_TRUE(pdf.contains(QStringLiteral("Compra de Vacina/Medicamento"))) << pdf.toStdString();
        EXPECT_TRUE(pdf.contains(QStringLiteral("VACINA CIRCO")));
        bool total = false;
        // The four texts must meet on one line, so that a value from a detail row cannot stand in
        // for the total. The spaces around 7 keep it from matching a digit of a longer number.
        for (const QString& l : pdf.split(QLatin1Char('\n')))
            if (l.contains(QStringLiteral("Total geral:")) && l.contains(QStringLiteral(" 7 ")) && l.contains(QStringLiteral("11,71")) &&
                l.contains(QStringLiteral("82,00")))
                total = true;
        EXPECT_TRUE(total) << pdf.toStdString();
    });
}

}  // namespace
