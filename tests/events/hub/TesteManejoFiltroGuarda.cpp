// The herd management screen's saved filter and its caption, the column value filters, the
// drawing of generated rows and the guard as a user meets it on the Excluir button.
#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/DatasRebanho.h"
#include "core/text/Mensagem.h"
#include "core/util/Cores.h"
#include "data/herd/ContextoGranja.h"
#include "data/herd/GuardaManejo.h"
#include "data/herd/mrCustomSQL.h"
#include "events/hub/GradesManejo.h"
#include "events/hub/TfmrManejo.h"
#include "support/RebanhoTeste.h"
#include "tests/events/hub/FormRegistroManejo.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdTreeView.h"
#include "ui/controls/vdAbreFormulario.h"
#include "ui/controls/TvdSearch.h"
#include "ui/forms/FiltroUmValor.h"

#include <QApplication>
#include <QHeaderView>
#include <gtest/gtest.h>

namespace {

// Drives the herd management screen against a database fixture and checks how the user's emrFiltro
// row, clicks on column titles and the item picked change the list, the caption and the grids.
// SetUp points the global application object and ContextoGranja at the fixture as company 1 and
// user 7, and TearDown undoes it. A test on the screen changes the context or the rows first, then
// opens the form, picks a phase and an item, and reads qyDados once the event loop has run.
// Messages are answered by a handler that keeps their text, the column value dialog by the
// EscolheValorColuna callback, and the record form by a registry of openings.
class ManejoFiltro : public ::testing::Test {
protected:
    void SetUp() override {
        // The copy must come before the setters below, because TearDown restores the global from
        // it; taken later, it would carry this fixture's connection into the next test.
        salvo = vdAplicacao;
        // Starts from a default context, so a field the load does not fill cannot keep a value
        // from an earlier test.
        ContextoGranja = TGlobaisGranja();
        CarregaContextoGranja(r.Conexao(), QStringLiteral("1"));
        vdAplicacao.SetADOConnection(&r.Conexao());
        vdAplicacao.SetUsuario(QStringLiteral("7"));
        vdAplicacao.SetCheckSeguranca(false);
        mrSQLFirebird.RegistraTabelasTemp();
        // These flags are set after the load so that they win over what it read; a test that needs
        // other values changes them again before it opens the screen.
        TGlobaisGranja& g = ContextoGranja;
        g.flSPS = QStringLiteral("C");
        g.flReproducao = g.flMaternidade = g.flPreCreche = g.flCreche = g.flRecria = g.flTerminacao = QStringLiteral("S");
        g.flHospital = QStringLiteral("N");
        g.UltimaFaseManejo = 0;
        // Answers every message at once with 1, so no dialog waits for a user, and keeps the texts
        // in order. The handler captures this test object, so it must not outlive it.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
        RegistraFormRegistroManejo();
        RegistroManejo() = {};
    }
    void TearDown() override {
        // Removed while the test object still exists, since the handler writes into its mensagens.
        DefineRespostaMensagens(nullptr);
        ContextoGranja = TGlobaisGranja();
        vdAplicacao = salvo;
    }
    // Gives events that set off further events several passes. It does not wait for time to go by
    // or for a condition to be met.
    static void processa() {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    // The caller owns the form. In `f = abre()` the new screen is built and shown before the old
    // one is destroyed, so both exist for a moment.
    std::unique_ptr<TfmrManejo> abre() {
        auto f = std::make_unique<TfmrManejo>();
        f->show();
        processa();
        return f;
    }
    // The phase comes first because ListEsq holds the items of the pressed phase. An id that the
    // phase does not offer is not reported here, which is why several tests assert vdItemID()
    // afterwards.
    static void escolhe(TfmrManejo& f, int fase, int id) {
        f.PressionaFase(f.BotaoFase(fase));
        f.ListEsq->SelecionaItem(id);
        processa();
    }
    // Company 1 and user 7 are the pair given in SetUp; the counts would miss the screen's row if
    // either changed there alone.
    int linhasFiltro() {
        TvdQuery q(&r.Conexao());
        q.SQL() << QStringLiteral("SELECT COUNT(*) FROM emrFiltro WHERE cdEmpresa = 1 AND cdUsuario = 7");
        q.Open();
        return int(q.Fields(0).AsInteger());
    }
    // Writes the user's saved filter as the filter dialogs do.
    void salvaFiltro(const QString& colunas) {
        // Only an UPDATE: the screen must have been opened once, since that opening creates the
        // row. Columns not named in `colunas` keep their earlier values, and the text goes into
        // the SQL as it is.
        r.Executa(QStringLiteral("UPDATE emrFiltro SET ") + colunas + QStringLiteral(" WHERE cdEmpresa = 1 AND cdUsuario = 7"));
    }
    // Builds the caption of a filter by days: 30 gives today minus 30 up to today. The two dates
    // are filled in together and the day count by a second arg() call, which takes the marker left
    // over, %3.
    static QString periodo(int dias) {
        const QDate hoje = QDate::currentDate();
        return QStringLiteral("Lançamentos entre %1 e %2 (últimos %3 dias)")
            .arg(FormataData(true, hoje.addDays(-dias)), FormataData(true, hoje))
            .arg(dias);
    }
    // The model column of a field in the open list.
    static int logico(TfmrManejo& f, const char* campo) { return f.qyDados->IndiceCampo(QString::fromLatin1(campo)); }

    TvdAplicacao salvo;
    TAmbienteTeste amb;
    // Declared after amb because it is built from it; members are destroyed in reverse order, so
    // the herd goes before its environment.
    TRebanhoTeste r{amb};
    QStringList mensagens;
};

TEST_F(ManejoFiltro, PrimeiraAberturaCriaALinhaSemFiltro) {
    // The fixture starts without the row, so the count of 1 below proves that the opening wrote
    // it.
    ASSERT_EQ(linhasFiltro(), 0);
    auto f = abre();
    ASSERT_EQ(linhasFiltro(), 1);
    TvdQuery q(&r.Conexao());
    q.SQL() << QStringLiteral("SELECT * FROM emrFiltro WHERE cdEmpresa = 1 AND cdUsuario = 7");
    q.Open();
    for (const char* c : {"dtInicial", "dtFinal", "dias", "cdMatriz", "cdReprodutor", "cdLote"})
        EXPECT_TRUE(q.FieldByName(QString::fromLatin1(c)).IsNull()) << c;
    EXPECT_GT(q.FieldByName(QStringLiteral("cdFiltro")).AsInteger(), 0);
    escolhe(*f, 2, 31);
    EXPECT_EQ(f->vdLabelFiltro->text(), TfvdFormCadGrid2ListBase2002::TextoSemFiltro);
    EXPECT_FALSE(f->pnBarFiltro->isHidden());
    // With dias null in the row the screen still works with a period of 7 days, although the
    // caption says there is no filter.
    EXPECT_EQ(f->GetDiasFiltro(), 7);
    EXPECT_EQ(f->PegaCodigoFiltro(), 0);
    // A second opening finds the row.
    f = abre();
    EXPECT_EQ(linhasFiltro(), 1);
}

TEST_F(ManejoFiltro, LegendaMostraAsPartesDoItem) {
    // Opened only to have the row created; the form returned is destroyed at once, and the UPDATE
    // below then has a row to change.
    abre();
    r.InsereLoteComDatas(70, QStringLiteral("L70"), QStringLiteral("3"));
    salvaFiltro(QStringLiteral("dias = 30"));
    {
        auto f = abre();
        escolhe(*f, 2, 31);
        EXPECT_EQ(f->vdLabelFiltro->text(), periodo(30));
        EXPECT_EQ(f->InicioPeriodo(), QDate::currentDate().addDays(-30));
        EXPECT_EQ(f->FimPeriodo(), QDate::currentDate());
    }
    // dias is not named here, so it stays 30 from the first step, and both captions below still
    // end with the 30-day period.
    salvaFiltro(QStringLiteral("cdMatriz = %1, cdLote = 70").arg(r.M1));
    auto f = abre();
    EXPECT_EQ(f->PegaCodigoFiltro(), 1);
    // Sow and lot are both saved, but the caption names only what the item uses: the covering item
    // 21 shows sow 101 and leaves out lot L70.
    escolhe(*f, 1, 21);
    ASSERT_EQ(f->ListEsq->vdItemID(), 21);
    EXPECT_EQ(f->vdLabelFiltro->text(), QStringLiteral("Matriz: 101   -   ") + periodo(30));
    // The same row seen from item 46 gives the opposite choice: the lot is named and the sow is
    // not.
    escolhe(*f, 3, 46);
    ASSERT_EQ(f->ListEsq->vdItemID(), 46);
    EXPECT_EQ(f->vdLabelFiltro->text(), QStringLiteral("Lote: L70   -   ") + periodo(30));
    EXPECT_FALSE(f->btLimpar->isHidden());
}

TEST_F(ManejoFiltro, LimparGravaNulosEMantemALinha) {
    abre();
    // All six filter columns get a value, so the null checks after the click show that each one
    // was cleared and not just left empty.
    salvaFiltro(QStringLiteral("dtInicial = '2024-01-01', dtFinal = '2024-12-31', dias = 15, cdMatriz = %1, cdReprodutor = %2, "
                               "cdLote = 5")
                    .arg(r.M1)
                    .arg(r.R1));
    auto f = abre();
    escolhe(*f, 0, 1);
    ASSERT_FALSE(f->btLimpar->isHidden());
    f->btLimpar->click();
    processa();
    // Clearing must update the row and not delete it, because later saves by UPDATE rely on its
    // being there.
    EXPECT_EQ(linhasFiltro(), 1);
    TvdQuery q(&r.Conexao());
    q.SQL() << QStringLiteral("SELECT * FROM emrFiltro WHERE cdEmpresa = 1 AND cdUsuario = 7");
    q.Open();
    for (const char* c : {"dtInicial", "dtFinal", "dias", "cdMatriz", "cdReprodutor", "cdLote"})
        EXPECT_TRUE(q.FieldByName(QString::fromLatin1(c)).IsNull()) << c;
    // The form keeps its own copy of the sow code, which has to be emptied together with the row.
    EXPECT_TRUE(f->cdMatrizFiltro.isEmpty());
    EXPECT_EQ(f->vdLabelFiltro->text(), TfvdFormCadGrid2ListBase2002::TextoSemFiltro);
    // A new form reads the filter from the database, so this shows that the clearing was stored
    // and not only applied on the screen.
    f = abre();
    escolhe(*f, 0, 1);
    EXPECT_EQ(f->PegaCodigoFiltro(), 0);
    EXPECT_EQ(f->vdLabelFiltro->text(), TfvdFormCadGrid2ListBase2002::TextoSemFiltro);
}

// The filter dialogs belong to the report centre: the test writes the row and applies it.
TEST_F(ManejoFiltro, FiltroSalvoAplicadoDepoisDoDialogo) {
    auto f = abre();
    escolhe(*f, 1, 21);
    // The row changes while the screen is already open, so nothing shows it until AplicaFiltro is
    // called with mrOk, the result of a confirmed dialog.
    salvaFiltro(QStringLiteral("cdMatriz = %1, dtInicial = '2024-01-01', dtFinal = '2024-12-31'").arg(r.M2));
    f->AplicaFiltro(f->spFiltro, nullptr, mrOk);
    processa();
    EXPECT_EQ(f->cdMatrizFiltro, QString::number(r.M2));
    QStringList matrizes;
    for (int i = 0; i < f->qyDados->RecordCount(); ++i) matrizes << f->qyDados->Valor(i, logico(*f, "cdMatriz")).toString();
    // A sow may have several coverings in the list, so repeated codes are dropped before the
    // comparison. An empty list would also fail it.
    matrizes.removeDuplicates();
    EXPECT_EQ(matrizes, QStringList{QString::number(r.M2)});
    // Fixed dates are saved and dias is still null, so the caption ends after the second date,
    // without the count of last days.
    EXPECT_EQ(f->vdLabelFiltro->text(), QStringLiteral("Matriz: 102   -   Lançamentos entre %1 e %2")
                                            .arg(FormataData(true, QDate(2024, 1, 1)), FormataData(true, QDate(2024, 12, 31))));
}

TEST_F(ManejoFiltro, FiltroDeColunaUmValorPorVez) {
    r.Executa(QStringLiteral("INSERT INTO efabRacao (cdRacao, nmRacao) VALUES (901, 'RACAO TESTE')"));
    r.Executa(QStringLiteral("INSERT INTO efabTipoRacao (cdRacao, cdEmpresa, flSituacao, flReproducao) VALUES (901, 1, 'A', 'S')"));
    // The only ration entry the test adds is dated 2024-09-01, outside the week, so whether it is
    // listed tells if the period is being applied.
    r.Executa(QStringLiteral("INSERT INTO efabLancamentoRacao (cdLancamentoRacao, cdEmpresa, cdRacao, dtLancamento, "
                             "flTipoLancamento, qtRacao, cdFase, flGeradoAutomatico) VALUES (950, 1, 901, '2024-09-01', 'U', -40, 0, 'N')"));
    auto f = abre();
    QList<TFiltroColunaManejo> pedidos;
    QString resposta;
    // Stands in for the value dialog: it records the request and returns true for a confirmed
    // choice. `resposta` is captured by reference, so the value in force at the click is the one
    // given.
    f->EscolheValorColuna = [&](const TFiltroColunaManejo& filtro, QString& valor) {
        pedidos << filtro;
        valor = resposta;
        return true;
    };
    // The breed keeps the period: nothing of 2024 in the last 7 days.
    escolhe(*f, 0, 1);
    f->PressionaPeriodo(f->btSemana);
    processa();
    resposta = QStringLiteral("901");
    // The signal carries the model column, which logico() finds by field name, while
    // GetOrdemColuna() below takes the position in Columns(). The two numberings must not be
    // mixed.
    emit f->gridDados->horizontalHeader()->sectionClicked(logico(*f, "nmRaca"));
    processa();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0].tabela, QStringLiteral("emrRaca"));
    EXPECT_TRUE(static_cast<TvdDBGrid*>(f->gridDados)->GetOrdemColuna(2));
    EXPECT_EQ(f->qyDados->RecordCount(), 0);
    // The ration lists every date; its marker removed, the period is back.
    escolhe(*f, 0, 9);
    ASSERT_EQ(f->GradeAtual(), f->gridRacao);
    EXPECT_EQ(f->qyDados->RecordCount(), 0);
    emit f->gridRacao->horizontalHeader()->sectionClicked(logico(*f, "nmRacao"));
    processa();
    ASSERT_EQ(pedidos.size(), 2);
    EXPECT_EQ(pedidos[1].caption, QStringLiteral("Ração"));
    // The week button is still in force, yet the entry of September 2024 appears: for the ration,
    // the chosen value replaces the period.
    EXPECT_EQ(f->qyDados->RecordCount(), 1);
    EXPECT_TRUE(f->gridRacao->GetOrdemColuna(1));
    emit f->gridRacao->horizontalHeader()->sectionClicked(logico(*f, "nmRacao"));
    processa();
    EXPECT_EQ(pedidos.size(), 2) << "removing the marker asks nothing";
    EXPECT_FALSE(f->gridRacao->GetOrdemColuna(1));
    // Back to no rows, as before the first click, because the week applies again once the marker
    // is gone.
    EXPECT_EQ(f->qyDados->RecordCount(), 0);
}

// The boar list never takes the period: neither with a value nor once the marker goes.
TEST_F(ManejoFiltro, ReprodutoresSemPeriodoNoFiltroDeColuna) {
    auto f = abre();
    f->EscolheValorColuna = [](const TFiltroColunaManejo&, QString& valor) {
        valor = QStringLiteral("901");
        return true;
    };
    escolhe(*f, 0, 2);
    ASSERT_EQ(f->GradeAtual(), f->gridReprodutor);
    f->PressionaPeriodo(f->btSemana);
    processa();
    ASSERT_EQ(f->qyDados->RecordCount(), 0) << "the boar came in 2024";
    // The first click sets the marker on column 3 and the second takes it off. The same two clicks
    // on the ration list end with no rows, but here the boar of 2024 must stay listed both times.
    for (int vez = 0; vez < 2; ++vez) {  // with the breed, then without the marker
        emit f->gridReprodutor->horizontalHeader()->sectionClicked(logico(*f, "nmRaca"));
        processa();
        EXPECT_EQ(f->gridReprodutor->GetOrdemColuna(3), vez == 0);
        QStringList chaves;
        for (int i = 0; i < f->qyDados->RecordCount(); ++i) chaves << f->qyDados->Valor(i, logico(*f, "cdReprodutor")).toString();
        EXPECT_EQ(chaves, QStringList{QString::number(r.R1)}) << vez;
    }
}

// The room title of the reproduction locations lists the sows of that room.
TEST_F(ManejoFiltro, SalaNaLocalizacaoDaReproducao) {
    // Set before abre(), so the screen is built with this value already in the context.
    ContextoGranja.flLocalizacao = QStringLiteral("A");
    r.InsereSala(81, 1);
    r.InsereSala(82, 1);
    // M3 goes to room 81 and M2 to room 82, so choosing 81 has one sow to keep and another to
    // leave out.
    r.Executa(QStringLiteral("UPDATE emrMatriz SET cdSala = 81 WHERE cdMatriz = %1").arg(r.M3));
    r.Executa(QStringLiteral("UPDATE emrMatriz SET cdSala = 82 WHERE cdMatriz = %1").arg(r.M2));
    auto f = abre();
    QString tabela;
    f->EscolheValorColuna = [&](const TFiltroColunaManejo& filtro, QString& valor) {
        tabela = filtro.tabela;
        valor = QStringLiteral("81");
        return true;
    };
    escolhe(*f, 1, 28);
    ASSERT_EQ(f->GradeAtual(), f->gridMovMatriz);
    // Reads the list again at each call, so it can be compared before and after a click. The
    // QStringList named r hides the fixture's r inside the lambda.
    const auto matrizes = [&] {
        QStringList r;
        for (int i = 0; i < f->qyDados->RecordCount(); ++i) r << f->qyDados->Valor(i, logico(*f, "cdMatriz")).toString();
        return r;
    };
    // Needed for the filter to prove anything: with a single sow listed from the start, the result
    // after the click could be the same without any filtering.
    ASSERT_GT(matrizes().size(), 1);
    emit f->gridMovMatriz->horizontalHeader()->sectionClicked(logico(*f, "nmSala"));
    processa();
    EXPECT_EQ(tabela, QStringLiteral("emrSala"));
    EXPECT_EQ(matrizes(), QStringList{QString::number(r.M3)});
    emit f->gridMovMatriz->horizontalHeader()->sectionClicked(logico(*f, "nmSala"));
    processa();
    EXPECT_GT(matrizes().size(), 1);
}

TEST_F(ManejoFiltro, TitulosDaCompraDeLote) {
    auto f = abre();
    int pedidos = 0;
    QString caption;
    f->EscolheValorColuna = [&](const TFiltroColunaManejo& filtro, QString&) {
        ++pedidos;
        caption = filtro.caption;
        return false;  // cancelled: the list stays as it was
    };
    escolhe(*f, 3, 45);
    ASSERT_EQ(f->GradeAtual(), f->gridCompraLote);
    TvdDBGrid& g = *f->gridCompraLote;
    // The asterisk marks a title that asks for a value: \"Fornecedor *\" calls the callback,
    // \"Valor (R$)\" does not. The caption handed to the dialog comes without the mark, as
    // \"Fornecedor\".
    EXPECT_EQ(g.Columns()[7].Title, QStringLiteral("Fornecedor *"));
    EXPECT_EQ(g.Columns()[5].Title, QStringLiteral("Valor (R$)"));
    // No event loop runs between the signal and the check, so the handler has to answer within the
    // emit itself.
    emit f->gridCompraLote->horizontalHeader()->sectionClicked(logico(*f, "Valor"));
    EXPECT_EQ(pedidos, 0);
    emit f->gridCompraLote->horizontalHeader()->sectionClicked(logico(*f, "nmEntidade"));
    EXPECT_EQ(pedidos, 1);
    EXPECT_EQ(caption, QStringLiteral("Fornecedor"));
    // The callback returned false, so the column must not be left marked as filtered.
    EXPECT_FALSE(g.GetOrdemColuna(7));
}

// The lot sale keeps its own sale kinds and phase when a column filters it.
TEST_F(ManejoFiltro, FiltroNaVendaDeLoteNaoMisturaOutrasSaidas) {
    r.InsereLote(10, QStringLiteral("A"));
    r.Executa(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade) VALUES (950, 'COMPRADOR')"));
    // Inserts an exit of two animals from lot 10, negative because they leave, and gives it buyer
    // 950. All three movements share that buyer, so the buyer alone cannot tell them apart.
    const auto mov = [&](int fase, const char* tipoVenda) {
        TMovimentoTeste m;
        m.fase = fase;
        m.tipo = QStringLiteral("V");
        m.lote = 10;
        m.quantidade = -2;
        m.tipoVenda = QString::fromLatin1(tipoVenda);
        m.data = QDate(2024, 9, 1);
        const int k = r.InsereMovimento(m);
        r.Executa(QStringLiteral("UPDATE emrMovAnimais SET cdEntidade = 950 WHERE cdMovAnimais = %1").arg(k));
        return k;
    };
    // Only this one belongs in the list. The second differs from it just in the sale kind, A
    // instead of N, and the third just in the phase, 2 instead of 0.
    const int venda = mov(0, "N");
    mov(0, "A");
    mov(2, "N");
    ContextoGranja.flSPS = QStringLiteral("D");
    auto f = abre();
    f->EscolheValorColuna = [](const TFiltroColunaManejo&, QString& valor) {
        valor = QStringLiteral("950");
        return true;
    };
    // The button number and the stored fase are different numberings: item 40 under button 2 lists
    // the movement written with fase 0 and not the one written with 2.
    escolhe(*f, 2, 40);
    ASSERT_EQ(f->ListEsq->vdItemID(), 40);
    // The movements are dated 2024, so every date has to be taken before the column filter is
    // tried.
    f->PressionaPeriodo(f->btTodos);
    processa();
    emit f->gridVendaLote->horizontalHeader()->sectionClicked(logico(*f, "nmEntidade"));
    processa();
    QStringList chaves;
    for (int i = 0; i < f->qyDados->RecordCount(); ++i) chaves << f->qyDados->Valor(i, logico(*f, "cdMovAnimais")).toString();
    EXPECT_EQ(chaves, QStringList{QString::number(venda)});
}

// The sale-note title offers the farm's sale notes through the note list, the boar title the
// farm's boars through the boar list; the value chosen is the row's key.
TEST_F(ManejoFiltro, NotasDeVendaEReprodutoresVemDasListasDoSistema) {
    // Of the three notes only 61 may be offered: 62 has the same company but another flTipoNota,
    // and 63 has the right type but belongs to company 2. The boar 964 below is likewise of
    // company 2.
    r.Executa(QStringLiteral("INSERT INTO evdNota (cdNota, cdEmpresa, nuNota, dtNota, vlTotalNota, flTipoNota) VALUES "
                             "(61, 1, 'NV-61', '2024-09-01', 500, 'E')"));
    r.Executa(QStringLiteral("INSERT INTO evdNota (cdNota, cdEmpresa, nuNota, dtNota, vlTotalNota, flTipoNota) VALUES "
                             "(62, 1, 'NC-62', '2024-09-02', 700, 'S')"));
    r.Executa(QStringLiteral("INSERT INTO evdNota (cdNota, cdEmpresa, nuNota, dtNota, vlTotalNota, flTipoNota) VALUES "
                             "(63, 2, 'NV-63', '2024-09-03', 900, 'E')"));
    r.Executa(QStringLiteral("INSERT INTO emrReprodutor (cdReprodutor, cdEmpresa, cdRaca, Id1, flSituacao) VALUES (964, 2, 901, 'OUTRA', 'A')"));
    auto f = abre();
    escolhe(*f, 0, 2);
    // Runs the search's own SQL straight on the connection, so the test sees exactly the rows the
    // dialog would offer, without opening it. Keys are trimmed before they are compared.
    auto linhas = [&](TfvdFiltroEspecifico& d, const char* chave) {
        TvdQuery q(&r.Conexao());
        q.SQL() = d.seColuna->Config.vdSQL;
        q.Open();
        QStringList l;
        for (q.First(); !q.Eof(); q.Next()) l << q.FieldByName(QString::fromLatin1(chave)).AsString().trimmed();
        return l;
    };
    struct TCaso {
        const char* nome;
        TFiltroColunaManejo filtro;
        const char* chave;
        QStringList oferecidos;
    };
    const TCaso casos[] = {
        {"notas de venda", {QStringLiteral("gridVenda"), -1, QStringLiteral("nuNota"), QStringLiteral("Nota"), QStringLiteral("evdNota"),
                            QStringLiteral("cdNota"), QStringLiteral("nuNota"), TRestricaoFiltro::NotasVenda},
         "cdNota", {QStringLiteral("61")}},
        {"reprodutores", {QStringLiteral("gridReprodutor"), -1, QStringLiteral("Reprodutor"), QString(), QStringLiteral("emrReprodutor"),
                          QStringLiteral("cdReprodutor"), QStringLiteral("ID1"), TRestricaoFiltro::Reprodutor},
         "cdReprodutor", {QString::number(r.R1)}},
    };
    for (const TCaso& c : casos) {
        // A fresh dialog for each case, so that the search set up for the notes cannot leak into
        // the one for the boars.
        TfvdFiltroEspecifico dialogo(f.get());
        f->PreparaFiltroColuna(dialogo, c.filtro);
        EXPECT_EQ(linhas(dialogo, c.chave), c.oferecidos) << c.nome;
        // Chooses by code and expects the key back, for instance 61 and not the displayed number
        // NV-61.
        dialogo.seColuna->PesquisaCodigo(c.oferecidos.first());
        EXPECT_EQ(dialogo.ChaveEscolhida(), c.oferecidos.first()) << c.nome;
    }
}

// What each item sets on its grid: identification and boar captions, the occurrence columns
// of each kind, the sale or other-exit columns.
TEST_F(ManejoFiltro, ColunasPorItem) {
    // Changed before the screen opens; the cases below expect column 1 of gridDados and of
    // gridReprodutor to be hidden.
    ContextoGranja.ID2.nome = QStringLiteral("Não utiliza");
    ContextoGranja.flSPS = QStringLiteral("U");
    auto f = abre();
    // Taken from the context, so the expected titles follow the word the farm uses for the boar.
    const QString reprodutor = ContextoGranja.TermoReprodutor();
    struct Caso {
        int fase, item;
        TvdDBGrid* grade;
        int coluna;
        bool visivel;
        QString titulo;  // empty: not checked
    } casos[] = {
        {0, 1, static_cast<TvdDBGrid*>(f->gridDados), 0, true, QStringLiteral("Brinco")},
        {0, 1, static_cast<TvdDBGrid*>(f->gridDados), 1, false, {}},
        {0, 2, f->gridReprodutor, 0, true, QStringLiteral("Brinco *")},
        {0, 2, f->gridReprodutor, 1, false, {}},
        {0, 6, f->gridOcorrencia, 1, true, QStringLiteral("Tipo")},
        {0, 6, f->gridOcorrencia, 6, false, {}},
        {0, 8, f->gridOcorrencia, 1, false, {}},
        {0, 8, f->gridOcorrencia, 4, true, QStringLiteral("Cio Detectado")},
        {1, 24, f->gridOcorrencia, 7, true, reprodutor},
        {1, 24, f->gridOcorrencia, 8, true, {}},
        {1, 24, f->gridOcorrencia, 11, false, {}},
        {0, 3, f->gridOcorrencia, 10, true, QStringLiteral("Estado reprodutivo")},
        {1, 21, f->gridCobertura, 3, true, reprodutor + QStringLiteral(" *")},
        {6, 71, f->gridVendaLote, 8, true, QStringLiteral("Comprador *")},
        {6, 71, f->gridVendaLote, 5, true, {}},
        {6, 78, f->gridVendaLote, 8, true, QStringLiteral("Beneficiado *")},
        {6, 78, f->gridVendaLote, 5, false, {}},
        {6, 78, f->gridVendaLote, 7, false, {}},
        {6, 79, f->gridMaterialLote, 1, true, {}},
        {1, 29, f->gridMaterialLote, 1, false, {}},
    };
    // One form serves all cases, and items share grids: 6, 8, 24 and 3 use gridOcorrencia in turn.
    // The order therefore also checks that an item undoes what the one before it set, as when 71
    // shows column 5 of gridVendaLote and 78 hides it.
    for (const Caso& c : casos) {
        escolhe(*f, c.fase, c.item);
        // Without this check, a selection that failed would let the case test the columns of the
        // previous item.
        ASSERT_EQ(f->ListEsq->vdItemID(), c.item);
        ASSERT_EQ(f->GradeAtual(), c.grade) << c.item;
        const TvdColumn& col = c.grade->Columns()[c.coluna];
        EXPECT_EQ(col.Visible, c.visivel) << c.item << " " << col.FieldName.toStdString();
        // Visible is the column's definition and isColumnHidden what the view really does, so both
        // are checked. The index is negative when the open query has no such field, and then there
        // is no view column to ask.
        const int l = f->qyDados->IndiceCampo(col.FieldName);
        if (l >= 0) EXPECT_EQ(c.grade->isColumnHidden(l), !c.visivel) << c.item << " " << col.FieldName.toStdString();
        if (!c.titulo.isEmpty()) EXPECT_EQ(col.Title, c.titulo) << c.item;
    }
}

TEST_F(ManejoFiltro, LinhasGeradasNaCorDeAlerta) {
    // These cases call the colour rule directly, with a grid name and a made-up row. They include
    // its edges: an origin code of 0 counts as none, \" normal \" matches despite spaces and case,
    // and situation D greys a boar only when flEhSemen is S.
    struct Caso {
        const char* grade;
        TLinhaManejo linha;
        TCorLinhaManejo cor;
    } casos[] = {
        {"gridDados", TLinhaManejo().Define("flSituacao", "V"), TCorLinhaManejo::Inativo},
        {"gridDados", TLinhaManejo().Define("flSituacao", "M"), TCorLinhaManejo::Inativo},
        {"gridDados", TLinhaManejo().Define("flSituacao", "D"), TCorLinhaManejo::Normal},
        {"gridReprodutor", TLinhaManejo().Define("flSituacao", "D").Define("flEhSemen", "S"), TCorLinhaManejo::Inativo},
        {"gridReprodutor", TLinhaManejo().Define("flSituacao", "D").Define("flEhSemen", "N"), TCorLinhaManejo::Normal},
        {"gridRacao", TLinhaManejo().Define("flGeradoAutomatico", "S"), TCorLinhaManejo::Alerta},
        {"gridRacaoLote", TLinhaManejo().Define("flGeradoAutomatico", "N"), TCorLinhaManejo::Normal},
        {"gridVacinaLote", TLinhaManejo().Define("cdLancamentoVacinaOrigem", 3), TCorLinhaManejo::Alerta},
        {"gridMaterialLote", TLinhaManejo().Define("cdLancamentoMaterialOrigem", 0), TCorLinhaManejo::Normal},
        {"gridCobertura", TLinhaManejo().Define("flCompraGestante", "S"), TCorLinhaManejo::Alerta},
        {"gridCompraLote", TLinhaManejo().Define("cdGranja", 2), TCorLinhaManejo::Alerta},
        {"gridDesmame", TLinhaManejo().Define("TipoDesmame", " normal "), TCorLinhaManejo::Normal},
        {"gridDesmame", TLinhaManejo().Define("TipoDesmame", "Parcial"), TCorLinhaManejo::Alerta},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CorLinhaManejo(QString::fromLatin1(c.grade), c.linha), c.cor) << c.grade;
    // Red and blue differ, 242 against 84, so a conversion that swapped the channels would fail
    // here.
    EXPECT_EQ(CorTColor(kCorAlertaManejo), QColor(242, 101, 84));

    // On the screen: the covering of the pregnant purchase is drawn in the alert colour.
    r.Executa(QStringLiteral("UPDATE emrCobertura SET flCompraGestante = 'S' WHERE cdCobertura = %1").arg(r.CobM3));
    auto f = abre();
    escolhe(*f, 1, 21);
    f->PressionaPeriodo(f->btTodos);
    processa();
    // The callback is called directly below, so it must have been assigned.
    ASSERT_TRUE(f->gridCobertura->OnCorTexto);
    for (int i = 0; i < f->qyDados->RecordCount(); ++i) {
        // Begins as black for each row, so a callback that leaves the colour alone counts as no
        // alert.
        QColor cor(Qt::black);
        f->gridCobertura->OnCorTexto(i, cor);
        const bool gerada = f->qyDados->Valor(i, logico(*f, "cdCobertura")).toInt() == r.CobM3;
        // Compares in both directions: the covering of the pregnant purchase must have the alert
        // colour, and no other row may have it.
        EXPECT_EQ(cor == CorTColor(kCorAlertaManejo), gerada) << i;
    }
}

// Excluir as a user presses it: a refused farrowing shows the message and opens nothing;
// the sow's latest farrowing opens its form in mode E.
TEST_F(ManejoFiltro, ExcluirPassaPelaGuarda) {
    // A new sow with a single farrowing, 115 days after her covering of 1 April, so nothing later
    // in her history stands in the way of deleting it.
    const int m = r.InsereMatriz(QStringLiteral("300"), QDate(2024, 3, 1));
    const int cob = r.InsereCobertura(m, 1, QDate(2024, 4, 1));
    const int ultimo = r.InserePartos(m, cob, 1, QDate(2024, 7, 25), 11);
    auto f = abre();
    escolhe(*f, 2, 31);
    f->PressionaPeriodo(f->btTodos);
    processa();
    // Makes the row current as a click would, relying on the grid's model having the same row
    // order as qyDados. It returns false when the farrowing is not listed, so the caller can stop
    // before pressing Excluir on another row.
    const auto seleciona = [&](int cdParto) {
        for (int i = 0; i < f->qyDados->RecordCount(); ++i)
            if (f->qyDados->Valor(i, logico(*f, "cdParto")).toInt() == cdParto) {
                f->gridParto->setCurrentIndex(f->gridParto->model()->index(i, 0));
                return true;
            }
        return false;
    };
    ASSERT_TRUE(seleciona(r.PartoM1C1));
    f->spExcluir->click();
    processa();
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].startsWith(QStringLiteral("Você não pode excluir esse registro de \"Parto\""))) << mensagens[0].toStdString();
    EXPECT_EQ(RegistroManejo().aberturas, 0);
    // Emptied so that the check after the second press sees only the messages of that press.
    mensagens.clear();
    ASSERT_TRUE(seleciona(ultimo));
    f->spExcluir->click();
    processa();
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(RegistroManejo().aberturas, 1);
    EXPECT_EQ(RegistroManejo().modo, QLatin1Char('E'));
    EXPECT_EQ(RegistroManejo().chaveLinha, QString::number(ultimo));
}

TEST_F(ManejoFiltro, IncluirMorteDeDesclassificadosSemSaldoRecusa) {
    ContextoGranja.flSPS = QStringLiteral("U");
    auto f = abre();
    escolhe(*f, 7, 74);
    ASSERT_EQ(f->ListEsq->vdItemID(), 74);
    f->spIncluir->click();
    processa();
    // The whole list is compared, so a missing message and an extra one both fail.
    EXPECT_EQ(mensagens, QStringList{QStringLiteral(
                             "Não há leitões desclassificados para que você possa registrar a operação de \"Morte de Leitão\".")});
}

}  // namespace
