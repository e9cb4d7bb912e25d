// The report centre's configuration links as a new user meets them: the program started by its own
// start on a fresh data folder, the first run answered, Manejo -> Relatórios opened, and the general
// report's index picker and the performance report's cycle classes opened from their pages; the
// reproduction performance report printed on that database.
#include "core/db/TabelasTemp.h"
#include "data/reports/mrSQLDesempenhoAgrupado.h"
#include "data/reports/mrSQLIndicesDesempenho.h"
#include "reports/centre/TfmrRelManejo.h"
#include "reports/pickers/TfmrRelSelecionaCamposDesemp.h"
#include "reports/pickers/TfmrRelSelecionaCamposFichaLote.h"
#include "reports/pickers/TfmrRelSelecionaCamposLotesFechados.h"
#include "reports/pickers/TfmrRelSelecionaLotes.h"
#include "support/EntradaMenu.h"
#include "core/db/vdConnection.h"
#include "support/JanelaAberta.h"
#include "tests/programs/ProgramaTeste.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/forms/TfvdConfigIntervalos.h"

#include <QAction>
#include <QRegularExpression>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTabBar>

namespace {

class IndicesRelatorioPrograma : public ProgramaTeste::TProgramaIniciado {};

// Manejo › Relatórios opened from the menu; null when it did not open.
TfmrRelManejo* AbreRelatorios(TfmrMenu& menu) {
    QAction* relatorios = AcaoDoMenu(menu, QStringLiteral("fmrRelManejo"));
    if (!relatorios) return nullptr;
    relatorios->trigger();
    ProgramaTeste::Processa();
    return menu.findChild<TfmrRelManejo*>();
}

TEST_F(IndicesRelatorioPrograma, NovoUsuarioConfiguraOsIndicesDoGeralEAsFaixasDeCiclo) {
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        TvdConnection* c = vdAplicacao.GetADOConnection();
        ASSERT_NE(c, nullptr);
        const QString empresa = vdAplicacao.GetEmpresa();
        // the new farm took farm 0's choice: the general report has indices to print
        TvdQuery q(c);
        TmrSQLDesempenhoAgrupado::RetornaCamposDesempenhoAgrupado(q, QStringLiteral("1,2,3,4,5,6"), true);
        EXPECT_GT(q.RecordCount(), 20);
        q.Close();
        const auto conta = [&] {
            QSqlQuery n = c->Executa(QStringLiteral("SELECT COUNT(*) FROM emrConfigRelDesempAgrup WHERE cdEmpresa = ") + empresa);
            return n.next() ? n.value(0).toInt() : -1;
        };
        const int antes = conta();

        auto* f = AbreRelatorios(menu);
        ASSERT_NE(f, nullptr);
        ASSERT_NE(f->btGeral, nullptr);
        f->btGeral->click();
        f->SelecionaItem(73);
        ProgramaTeste::Processa();
        auto* link = f->vdPageControl1->currentWidget()->findChild<QLabel*>(QStringLiteral("lbConfigRelGeral"));
        ASSERT_NE(link, nullptr);
        mensagens.clear();
        const bool indices = AoMostrar<TfmrRelSelecionaCamposDesemp>([&] { emit link->linkActivated(QStringLiteral("#")); },
                                                                     [&](TfmrRelSelecionaCamposDesemp& s) {
            EXPECT_EQ(s.FaseAtual(), 1) << "a full-cycle farm starts on reproduction";
            EXPECT_GT(s.PageControl1->count(), 1);
            EXPECT_GT(s.Lista->count(), 0) << "the default choice";
            ASSERT_GT(s.Query.RecordCount(), 0);
            s.Grid1->selectRow(0);
            s.btEnviar->click();
            s.btConfirmar->click();
        });
        EXPECT_TRUE(indices);
        EXPECT_EQ(conta(), antes + 1);

        f->btReproducao->click();
        f->SelecionaItem(13);
        ProgramaTeste::Processa();
        f->rgTipoRelatorioDesempRep->Botoes().at(1)->click();
        f->rgGrupoDesempenho->Botoes().at(1)->click();
        ProgramaTeste::Processa();
        ASSERT_TRUE(f->lbFaixas->isVisible());
        const bool faixas = AoMostrar<TfvdConfigIntervalos>([&] { emit f->lbFaixas->linkActivated(QStringLiteral("#")); },
                                                            [&](TfvdConfigIntervalos& d) {
            EXPECT_EQ(d.TrackBar1->value(), 5) << "the seeded cycle classes";
            d.btCancelar->click();
        });
        EXPECT_TRUE(faixas);
        EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel())) << mensagens.join(" | ").toStdString();
        f->btFechar->click();
        ProgramaTeste::Processa();
    });
}

// The reproduction performance report on the database the first start made: its update made the
// index tables' twins of the transaction, the report fills them (the connection's tables not
// emptied) and, the new farm having no covering yet, says so; no transaction stays open.
TEST_F(IndicesRelatorioPrograma, NovoUsuarioVisualizaODesempenhoDaReproducao) {
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        TvdConnection* c = vdAplicacao.GetADOConnection();
        ASSERT_NE(c, nullptr);
        const QStringList tabelas = TmrSQLIndicesDesempenho::TabelasPreparacao();
        for (const QString& t : tabelas) {
            QSqlQuery n = c->Executa(QStringLiteral("SELECT RDB$RELATION_TYPE FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '%1'")
                                         .arg(SessaoTabTemp().NomeTabelaTrabalho(NomeLogicoDaTransacao(t)).toUpper()));
            ASSERT_TRUE(n.next()) << t.toStdString();
            EXPECT_EQ(n.value(0).toInt(), 5) << t.toStdString();
        }
        auto* f = AbreRelatorios(menu);
        ASSERT_NE(f, nullptr);
        f->btReproducao->click();
        f->SelecionaItem(13);
        ProgramaTeste::Processa();
        ASSERT_EQ(f->ItemID(), 13);
        QStringList inseridas, apagadas;
        static const QRegularExpression comando(QStringLiteral("^\\s*(INSERT\\s+INTO|DELETE\\s+FROM)\\s+(AUXT_\\w+)"),
                                                QRegularExpression::CaseInsensitiveOption);
        const auto ligacao = QObject::connect(c, &TvdConnection::WillExecute, [&](const QString& sql) {
            if (const auto m = comando.match(sql); m.hasMatch())
                (m.captured(1).startsWith(QLatin1Char('I'), Qt::CaseInsensitive) ? inseridas : apagadas) << m.captured(2).toUpper();
        });
        mensagens.clear();
        f->btVisualizar->click();
        ProgramaTeste::Processa();
        QObject::disconnect(ligacao);
        EXPECT_EQ(mensagens, QStringList{QStringLiteral("Não foram encontradas informações para os parâmetros informados.")});
        EXPECT_FALSE(c->InTransaction());
        for (const QString& t : tabelas) {
            const QString gemea = SessaoTabTemp().NomeTabelaTrabalho(NomeLogicoDaTransacao(t)).toUpper();
            // the cycles' coverings, the previous and last weanings, the matings, the farrowings and the dead or
            // culled sows' last events are asked of the events in the transaction
            const bool lidaDosEventos = t == QLatin1String("DesmameRelatorio") || t == QLatin1String("MontasCobertura") ||
                                        t == QLatin1String("PartoRel") || t == QLatin1String("CobRelCompleto") || t == QLatin1String("DesmAntRel") ||
                                        t.startsWith(QLatin1String("DNPRelAux"));
            EXPECT_EQ(inseridas.contains(gemea), !lidaDosEventos) << gemea.toStdString();
            EXPECT_FALSE(apagadas.contains(SessaoTabTemp().NomeTabelaTrabalho(t).toUpper())) << t.toStdString();
        }
        f->btFechar->click();
        ProgramaTeste::Processa();
    });
}

// The closed-lot page's column picker and list of lots, and the lot card's operations, on the
// database the first start made: the shipped catalogues offer their groups and the farm's choice
// is stored by Confirmar.
TEST_F(IndicesRelatorioPrograma, NovoUsuarioConfiguraLotesFechadosEFichaDoLote) {
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        TvdConnection* c = vdAplicacao.GetADOConnection();
        ASSERT_NE(c, nullptr);
        const QString empresa = vdAplicacao.GetEmpresa();
        const auto conta = [&](const char* tabela) {
            QSqlQuery n = c->Executa(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE cdEmpresa = ").arg(QLatin1String(tabela)) + empresa);
            return n.next() ? n.value(0).toInt() : -1;
        };
        auto* f = AbreRelatorios(menu);
        ASSERT_NE(f, nullptr);
        mensagens.clear();

        // finishing's closed lots, complete: the columns the farm took from farm 0, one more sent
        f->btTerminacao->click();
        f->SelecionaItem(64);
        ProgramaTeste::Processa();
        f->rgLotesFechados->Botoes().at(1)->click();
        ProgramaTeste::Processa();
        auto* colunas = f->vdPageControl1->currentWidget()->findChild<QLabel*>(QStringLiteral("lbConfigRelLotesFechados"));
        ASSERT_NE(colunas, nullptr);
        EXPECT_TRUE(colunas->isVisible());
        const int antes = conta("emrConfigRelDesempLote");
        EXPECT_TRUE(AoMostrar<TfmrRelSelecionaCamposLotesFechados>([&] { emit colunas->linkActivated(QStringLiteral("#")); },
                                                                    [&](TfmrRelSelecionaCamposLotesFechados& s) {
            EXPECT_EQ(s.Fase, 6);
            EXPECT_GE(s.PageControl1->count(), 3);
            EXPECT_EQ(s.TotalFase(), 9) << "farm 0's default columns";
            ASSERT_GT(s.Query.RecordCount(), 0);
            s.Grid1->selectRow(0);
            s.btEnviar->click();
            s.btConfirmar->click();
        }));
        EXPECT_EQ(conta("emrConfigRelDesempLote"), antes + 1);
        // printed with those columns: a new farm has closed no lot yet, the no-data warning
        mensagens.clear();
        f->btVisualizar->click();
        ProgramaTeste::Processa();
        EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel())) << mensagens.join(" | ").toStdString();
        EXPECT_EQ(mensagens.size(), 1) << mensagens.join(" | ").toStdString();

        // the list of lots: the picker opens on a farm without closed lots, nothing to choose
        auto* forma = f->vdPageControl1->currentWidget()->findChild<TvdRadioGroup*>(QStringLiteral("rgFormaSelecao"));
        ASSERT_NE(forma, nullptr);
        forma->Botoes().at(1)->click();
        ProgramaTeste::Processa();
        auto* lotes = f->vdPageControl1->currentWidget()->findChild<QPushButton*>(QStringLiteral("btGrupoLotes"));
        ASSERT_NE(lotes, nullptr);
        EXPECT_TRUE(AoMostrar<TfmrRelSelecionaLotes>([&] { lotes->click(); }, [&](TfmrRelSelecionaLotes& s) {
            EXPECT_EQ(s.Fase, 6);
            EXPECT_EQ(s.Query.RecordCount(), 0);
            s.btCancelar->click();
        }));

        // the lot card's operations of finishing
        f->SelecionaItem(61);
        ProgramaTeste::Processa();
        auto* ficha = f->vdPageControl1->currentWidget()->findChild<QLabel*>(QStringLiteral("lbConfigFichaLote"));
        ASSERT_NE(ficha, nullptr);
        EXPECT_TRUE(AoMostrar<TfmrRelSelecionaCamposFichaLote>([&] { emit ficha->linkActivated(QStringLiteral("#")); },
                                                                [&](TfmrRelSelecionaCamposFichaLote& s) {
            EXPECT_EQ(s.PageControl1->count(), 3);
            ASSERT_GT(s.Query.RecordCount(), 0);
            s.btEnviarTodos->click();
            s.btConfirmar->click();
        }));
        EXPECT_GT(conta("emrConfigRelFichaLote"), 0);
        EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel())) << mensagens.join(" | ").toStdString();
        f->btFechar->click();
        ProgramaTeste::Processa();
    });
}

}  // namespace
