// "Enquete Norvia" in the started program, on the database and the farm its first start made:
// the entry shows once the farm answers the survey, the window proposes the owner's name, the
// survey is previewed and saved as PDF in both layouts (read back with pdftotext), a cancelled
// export dialog writes and says nothing, Esc leaves the window open and Cancelar keeps the
// producer's name for the next opening.
#include "customers/norvia/forms/TfmrFormExportador.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/vdConnection.h"
#include "core/util/SistemaIni.h"
#include "reportengine/Auxiliares.h"
#include "AbrePeloMenu.h"
#include "tests/programs/ProgramaTeste.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdSearch.h"
#include "ui/reports/fvdFormExportRel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

namespace {

class ProgramaEnqueteNorvia : public ProgramaTeste::TProgramaIniciado {};

// The trimmed lines of the text that start with the label.
QStringList linhasCom(const QString& texto, const QString& rotulo) {
    QStringList r;
    for (const QString& l : texto.split(QLatin1Char('\n')))
        if (l.trimmed().startsWith(rotulo)) r << l.simplified();
    return r;
}

TEST_F(ProgramaEnqueteNorvia, EnquetePeloMenuVisualizaExportaEGuardaOProdutor) {
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        TvdConnection& c = *vdAplicacao.GetADOConnection();
        const QString granja = vdAplicacao.GetEmpresa();
        QAction* item = menu.findChild<QAction*>(QStringLiteral("ExportadorDadosEnqueteNorviaClick"));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), QStringLiteral("Enquete Norvia"));
        EXPECT_FALSE(item->isVisible());
        c.ExecutaComando(QStringLiteral("UPDATE emrEmpresa SET flUtilizaEnqueteNorvia = 'S', nmProprietario = 'JOÃO DO SÍTIO' "
                                        "WHERE cdEmpresa = ") + granja);
        menu.ConfiguraItensIntegracao();
        EXPECT_TRUE(item->isVisible());
        QTemporaryDir destino;
        const QString spsAntes = ContextoGranja.flSPS;

        const auto abre = [&](const std::function<void(TfmrFormExportador&)>& usa) {
            return AbrePeloMenu<TfmrFormExportador>(menu, item, usa);
        };
        // Previews the survey of March 2024 and saves it through the export dialog.
        const auto exporta = [&](TfmrFormExportador& j, const QString& nome, bool legendas) {
            j.daInicial->SetData(QDate(2024, 3, 1));
            j.daFinal->SetData(QDate(2024, 3, 31));
            j.ckLegendas->setChecked(legendas);
            j.MostraPreviewExportador = [&](TfmrFormPreviewExportador& p) {
                p.ExecutaDialogo = [&](TfvdFormExportRel& d) {
                    d.SelecionaPasta(destino.path());
                    d.SetNomeArquivo(nome);
                    d.SetTipoExportacao(TTipoExportacao::Pdf);
                    return d.Confirma();
                };
                p.spExportSaveClick();
            };
            j.btVisualizar->click();
            return TextoPdf(QDir(destino.path()).filePath(nome + QStringLiteral(".pdf")));
        };

        QString titulo, aviso, produtor, spl, spd;
        bool granjaHabilitada = true, abertaAposEsc = false;
        QStringList semDatas, aposCancelarDialogo, arquivosAposCancelar;
        mensagens.clear();
        ASSERT_TRUE(abre([&](TfmrFormExportador& j) {
            titulo = j.stOperacaoTela->text();
            aviso = j.lbAviso->text();
            produtor = j.edIntegrado->text();
            granjaHabilitada = j.seGranja->isEnabled();
            EXPECT_FALSE(j.btImprimir->isVisible());
            EXPECT_EQ(j.CodigoGranja(), granja);

            // no period: the first empty date is named, nothing is computed
            j.btVisualizar->click();
            semDatas = mensagens;
            mensagens.clear();

            // the export dialog cancelled: no file, no message
            j.daInicial->SetData(QDate(2024, 3, 1));
            j.daFinal->SetData(QDate(2024, 3, 31));
            j.MostraPreviewExportador = [&](TfmrFormPreviewExportador& p) {
                p.ExecutaDialogo = [](TfvdFormExportRel&) { return false; };
                p.spExportSaveClick();
            };
            j.btVisualizar->click();
            aposCancelarDialogo = mensagens;
            arquivosAposCancelar = QDir(destino.path()).entryList(QDir::Files);

            ContextoGranja.flSPS = QStringLiteral("C");
            spl = exporta(j, QStringLiteral("enquete_spl"), false);
            ContextoGranja.flSPS = QStringLiteral("D");
            spd = exporta(j, QStringLiteral("enquete_spd"), true);
            ContextoGranja.flSPS = spsAntes;
            if (!qEnvironmentVariableIsEmpty("MIREL_CAPTURA")) {
                j.grab().save(QDir::temp().filePath(QStringLiteral("enquete_norvia.png")));
                for (const char* n : {"enquete_spl.pdf", "enquete_spd.pdf"})
                    QFile::copy(QDir(destino.path()).filePath(QString::fromLatin1(n)), QDir::temp().filePath(QString::fromLatin1(n)));
            }

            // Esc is swallowed; Cancelar keeps the name typed
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&j, &esc);
            ProgramaTeste::Processa();
            abertaAposEsc = j.isVisible();
            j.edIntegrado->setText(QStringLiteral("MARIA PRODUTORA"));
            j.btCancelar->click();
        }));
        EXPECT_EQ(titulo, QStringLiteral("EXPORTAÇÃO DE DADOS 2.3"));
        EXPECT_EQ(aviso, QStringLiteral("Serão consideradas fêmeas com coberturas\r\nrealizadas 119 dias atrás!\r\n"));
        EXPECT_EQ(produtor, QStringLiteral("JOÃO DO SÍTIO"));
        EXPECT_FALSE(granjaHabilitada);
        EXPECT_EQ(semDatas, QStringList{QStringLiteral("O campo \"Data inicial\" é obrigatório.")});
        EXPECT_TRUE(aposCancelarDialogo.isEmpty()) << aposCancelarDialogo.join(" | ").toStdString();
        EXPECT_TRUE(arquivosAposCancelar.isEmpty()) << arquivosAposCancelar.join(' ').toStdString();
        EXPECT_EQ(mensagens, (QStringList{QStringLiteral("Arquivo salvo com sucesso!"), QStringLiteral("Arquivo salvo com sucesso!")}));
        EXPECT_TRUE(abertaAposEsc);
        EXPECT_EQ(LeIniSistema(QStringLiteral("Olvena"), QStringLiteral("Integrado")), QStringLiteral("MARIA PRODUTORA"));
        EXPECT_EQ(LeIniSistema(QStringLiteral("Olvena"), QStringLiteral("CoberturasPeriodo")), QStringLiteral("N"));
        EXPECT_EQ(LeIniSistema(QStringLiteral("Olvena"), QStringLiteral("CoberturasDiasAtras")), QStringLiteral("119"));

        // SPL: its title, the rows of its own, the header, and the legend left out at the end
        ASSERT_FALSE(spl.isEmpty());
        EXPECT_TRUE(spl.contains(QStringLiteral("INDICADORES TÉCNICOS - SPL")));
        EXPECT_EQ(linhasCom(spl, QStringLiteral("NOME DO INT:")), QStringList{QStringLiteral("NOME DO INT: JOÃO DO SÍTIO")});
        EXPECT_EQ(linhasCom(spl, QStringLiteral("DISCRIMINAÇAO")), QStringList{QStringLiteral("DISCRIMINAÇAO 01MAR / 31MAR")});
        // the running days of the period and of the matings 119 days before it
        EXPECT_EQ(linhasCom(spl, QStringLiteral("149 - 179")).size(), 1u);
        EXPECT_EQ(linhasCom(spl, QStringLiteral("CÓDIGO COBERTAS DAS PARIDAS")),
                  QStringList{QStringLiteral("CÓDIGO COBERTAS DAS PARIDAS 030 - 060")});
        for (const char* r : {"N DE LEITOES ENTREGUES - PARA O FRIGORÍFICO", "N DE LEITOES ENTREGUES - PARA TERCEIROS",
                              "N DE LEITOES MORTOS NA CRECHE"})
            EXPECT_EQ(linhasCom(spl, QString::fromUtf8(r)).size(), 1u) << r;
        EXPECT_EQ(linhasCom(spl, QStringLiteral("N DE FEMEAS DESCARTADAS - TOTAL")).size(), 0u);
        {
            // the body ends with the notice; only the footer follows
            QStringList linhas;
            for (const QString& l : spl.split(QLatin1Char('\n')))
                if (!l.trimmed().isEmpty()) linhas << l.simplified();
            ASSERT_GE(linhas.size(), 2);
            EXPECT_EQ(linhas[linhas.size() - 2], QStringLiteral("*legendas omitidas"));
            EXPECT_EQ(linhas.last(), QStringLiteral("Vandorel - Mirel: gestão da produção de suínos"));
        }
        // a farm without events: farrowings count 0, the weaned piglets are a sum over nothing
        EXPECT_EQ(linhasCom(spl, QStringLiteral("N DE PARTOS")), QStringList{QStringLiteral("N DE PARTOS 0")});
        EXPECT_EQ(linhasCom(spl, QStringLiteral("N DE LEITOES DESMAMADOS")), QStringList{QStringLiteral("N DE LEITOES DESMAMADOS")});

        // SPD: its title, row 28's label, no slaughterhouse, third-party or nursery-death rows, the legend
        ASSERT_FALSE(spd.isEmpty());
        EXPECT_TRUE(spd.contains(QStringLiteral("INDICADORES TÉCNICOS - SPD")));
        EXPECT_EQ(linhasCom(spd, QStringLiteral("N DE FEMEAS DESCARTADAS - TOTAL")).size(), 1u);
        for (const char* r : {"N DE LEITOES ENTREGUES - PARA O FRIGORÍFICO", "N DE LEITOES ENTREGUES - PARA TERCEIROS",
                              "N DE LEITOES MORTOS NA CRECHE"})
            EXPECT_EQ(linhasCom(spd, QString::fromUtf8(r)).size(), 0u) << r;
        EXPECT_FALSE(spd.contains(QStringLiteral("*legendas omitidas")));
        EXPECT_TRUE(spd.contains(QStringLiteral("(7) Desmames normais + desmames mãe de leite + desmames nulos.")));

        // the next opening: a farm without its owner's name shows the name kept
        c.ExecutaComando(QStringLiteral("UPDATE emrEmpresa SET nmProprietario = NULL WHERE cdEmpresa = ") + granja);
        QString reaberto;
        ASSERT_TRUE(abre([&](TfmrFormExportador& j) { reaberto = j.edIntegrado->text(); }));
        EXPECT_EQ(reaberto, QStringLiteral("MARIA PRODUTORA"));

        // an installation of the integrator Brisca: its central export opens the survey
        c.ExecutaComando(QStringLiteral("DELETE FROM emrConfigIntegradora WHERE nmIntegradora <> ''"));
        c.ExecutaComando(QStringLiteral("INSERT INTO emrConfigIntegradora (nmIntegradora, flExportarDados) VALUES ('Coop Brisca Sul', 'S')"));
        menu.CarregaConfiguracaoIntegradora();
        bool pelaCentral = false;
        item = menu.miExportacaoCentral;
        ASSERT_TRUE(abre([&](TfmrFormExportador& j) { pelaCentral = j.stOperacaoTela->text() == QStringLiteral("EXPORTAÇÃO DE DADOS 2.3"); }));
        EXPECT_TRUE(pelaCentral);
        c.ExecutaComando(QStringLiteral("DELETE FROM emrConfigIntegradora WHERE nmIntegradora <> ''"));
        menu.CarregaConfiguracaoIntegradora();
    });
}

}  // namespace
