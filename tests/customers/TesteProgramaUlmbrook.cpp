// The cooperative windows in the started program, opened by name as the cooperative menu will open
// them, on the database and the farm the first start made (no cooperative data there yet, but the
// account plan typed in for the entries).
#include "customers/ulmbrook/UlmbrookMetodos.h"
#include "customers/ulmbrook/forms/TfcusUlmbrookCadFinanceiroIAE.h"
#include "customers/ulmbrook/forms/TfcusUlmbrookFinanceiro.h"
#include "customers/ulmbrook/forms/TfcusUlmbrookImportador.h"
#include "customers/ulmbrook/forms/TfcusUlmbrookFiltroRelFinanceiro.h"
#include "customers/ulmbrook/forms/TfcusUlmbrookMapeamentoRacao.h"
#include "customers/ulmbrook/forms/TfcusUlmbrookRelFinanceiro.h"
#include "reportengine/Documento.h"
#include "ui/reports/fvdFormPreview2002.h"

#include "core/app/RegistroFormularios.h"
#include "core/db/vdConnection.h"
#include "support/ValoresBanco.h"
#include "tests/programs/ProgramaTeste.h"
#include "core/db/vdQuery.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/vdAbreFormulario.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

namespace {

class ProgramaUlmbrook : public ProgramaTeste::TProgramaIniciado {};

// With MIREL_CAPTURA set, the window as drawn, kept in the temporary folder to be looked at.
void captura(QWidget& w, const char* arquivo) {
    if (qEnvironmentVariableIsEmpty("MIREL_CAPTURA")) return;
    w.show();
    QApplication::processEvents();
    w.grab().save(QDir::temp().filePath(QLatin1String(arquivo)));
}

TEST_F(ProgramaUlmbrook, JanelasDaCooperativaAbremPeloNomeNaGranjaDaPrimeiraExecucao) {
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        EXPECT_TRUE(FormularioDisponivel(QStringLiteral("fcusUlmbrookImportador")));
        TvdConnection& c = *vdAplicacao.GetADOConnection();
        QTemporaryDir pasta;
        const QString nome = PrefixoArquivoUlmbrook(SerieInstalacaoUlmbrook(c), vdAplicacao.GetEmpresa()) + QStringLiteral("_marco.MirelR");
        QFile f(pasta.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("05/03/2024;1000;1.25;77;\r\n");
        f.close();
        QStringList listados;
        QString tituloMapeamento;
        EXPECT_TRUE(ProgramaTeste::AbrePeloNome<TfcusUlmbrookImportador>(menu, "fcusUlmbrookImportador", {}, [&](TfcusUlmbrookImportador& j) {
            j.SelecionaPasta(pasta.path());
            for (int i = 0; i < j.lvArquivos->topLevelItemCount(); ++i) listados << j.lvArquivos->topLevelItem(i)->text(0);
            j.SelecionaArquivo(nome);
            j.btIniciar->click();
            // "Mapeamento de Ração" opens the registered mapping window
            QTimer vigia;
            vigia.setInterval(20);
            QObject::connect(&vigia, &QTimer::timeout, [&] {
                auto* m = qobject_cast<TfcusUlmbrookMapeamentoRacao*>(QApplication::activeModalWidget());
                if (!m) return;
                vigia.stop();
                tituloMapeamento = m->windowTitle();
                m->btCancelar->click();
            });
            vigia.start();
            j.btMapeamento->click();
            vigia.stop();
            // a farm outside the cooperatives has no account on the alliance's server
            j.rbFTP->click();
        }));
        EXPECT_EQ(listados, QStringList{nome});
        EXPECT_EQ(tituloMapeamento, QStringLiteral("Mapeamento de Rações Compradas"));
        // a new farm has no integrator feed: the file is refused whole and stays
        EXPECT_TRUE(mensagens.contains(QStringLiteral("Existem códigos de ração inválidos no arquivo de importação. Faça contato com o "
                                                      "Adm. Suínos Trialis solicitando informações.")))
            << mensagens.join(" | ").toStdString();
        EXPECT_TRUE(QFile::exists(pasta.filePath(nome)));
        EXPECT_TRUE(mensagens.contains(QStringLiteral("Dados para fazer a conexão com o servidor da Trialis não foram localizados. \n\r"
                                                      "Por favor entre em contato com atendimento da Vandorel solicitando orientações.")))
            << mensagens.join(" | ").toStdString();
        EXPECT_EQ(ValorInteiro(c, QStringLiteral("SELECT COUNT(*) FROM ecusUlmbrookRacao")), 0);

        // the mapping opens on its own connection with nothing to map on a new farm
        EXPECT_TRUE(ProgramaTeste::AbrePeloNome<TfcusUlmbrookMapeamentoRacao>(menu, "fcusUlmbrookMapeamentoRacao", {},
                                                                              [&](TfcusUlmbrookMapeamentoRacao& m) {
                                                                                  EXPECT_TRUE(m.Linhas().empty());
                                                                                  EXPECT_NE(m.Conexao(), &c);
                                                                                  m.btCancelar->click();
                                                                              }));

        // the cooperative's entries: an expense typed from the list, stored negative, listed positive
        c.ExecutaComando(QStringLiteral("INSERT INTO ecusUlmbrookGrupoConta (cdGrupoConta, nmGrupoConta) VALUES (1, 'CUSTOS')"));
        c.ExecutaComando(QStringLiteral("INSERT INTO ecusUlmbrookConta (cdConta, nmConta, cdGrupoConta, flTipoConta) VALUES (10, 'RACAO', 1, 'D')"));
        QStringList entradas;
        EXPECT_TRUE(ProgramaTeste::AbrePeloNome<TfcusUlmbrookFinanceiro>(menu, "fcusUlmbrookFinanceiro", {}, [&](TfcusUlmbrookFinanceiro& l) {
            QPointer<TfcusUlmbrookCadFinanceiroIAE> f = new TfcusUlmbrookCadFinanceiroIAE;
            l.PreparaFormCadastro(l.spIncluir, f, QLatin1Char('I'));
            f->show();
            f->dtLancamento->SetData(QDate::currentDate());
            f->seConta->PesquisaCodigo(QStringLiteral("10"));
            f->ednmProduto->setText(QStringLiteral("RACAO DE MARCO"));
            f->moValorTotal->SetValor(100);
            f->Confirma();
            delete f.data();
            l.AtualizaDados();
            for (int i = 0; i < l.qyDados->RecordCount(); ++i)
                entradas << l.qyDados->Valor(i, l.qyDados->IndiceCampo(QStringLiteral("nmProduto"))).toString() + QLatin1Char(' ') +
                                l.qyDados->Valor(i, l.qyDados->IndiceCampo(QStringLiteral("ValorTotal"))).toString();
        }));
        EXPECT_EQ(entradas, QStringList{QStringLiteral("RACAO DE MARCO 100")}) << mensagens.join(" | ").toStdString();
        EXPECT_EQ(ValorTexto(c, QStringLiteral("SELECT ValorTotal FROM ecusUlmbrookFinanceiro")), QStringLiteral("-100"));

        // the financial reports: the year's economic result, its work table made by the first start
        QStringList resultado;
        EXPECT_TRUE(ProgramaTeste::AbrePeloNome<TfcusUlmbrookRelFinanceiro>(menu, "fcusUlmbrookRelFinanceiro", {},
                                                                            [&](TfcusUlmbrookRelFinanceiro& r) {
            r.SelecionaItem(3);
            captura(r, "ulmbrook_relatorios.png");
            r.MostraPreview = [&](TfvdFormPreview2002& p) {
                captura(p, "ulmbrook_resultado.png");
                for (const TPaginaRelatorio& pg : p.Documento().paginas)
                    for (const TItemPagina& i : pg.itens)
                        if (i.nome == QLatin1String("Conta") || i.nome == QLatin1String("ValorConta") ||
                            i.nome == QLatin1String("nmGrupoRodape"))
                            resultado << i.texto.trimmed();
            };
            r.Imprime(r.btVisualizar);
        }));
        EXPECT_EQ(resultado.mid(0, 3), (QStringList{"RACAO", "100,00", "RECEITA OPER. BRUTA"})) << mensagens.join(" | ").toStdString();
        EXPECT_TRUE(resultado.contains(QStringLiteral("RESULTADO FINAL")));
        // the entries' listing the list's Visualizar opens
        QStringList listagem;
        EXPECT_TRUE(ProgramaTeste::AbrePeloNome<TfcusUlmbrookFiltroRelFinanceiro>(menu, "fcusUlmbrookFiltroRelFinanceiro", {},
                                                                                  [&](TfcusUlmbrookFiltroRelFinanceiro& l) {
            captura(l, "ulmbrook_listagem_filtro.png");
            l.MostraPreview = [&](TfvdFormPreview2002& p) {
                captura(p, "ulmbrook_listagem.png");
                for (const TPaginaRelatorio& pg : p.Documento().paginas)
                    for (const TItemPagina& i : pg.itens)
                        if (i.nome == QLatin1String("nmProduto") || i.nome == QLatin1String("ValorTotal")) listagem << i.texto;
            };
            l.Imprime(true);
        }));
        EXPECT_EQ(listagem, (QStringList{"RACAO DE MARCO", "100,00"}));
    });
}

}  // namespace
