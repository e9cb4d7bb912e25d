// The cooperative hub's refusal of hand changes to the feed consumptions its import wrote, as a rule
// and in the hub window.
#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/util/Cores.h"
#include "customers/ulmbrook/UlmbrookManejo.h"
#include "customers/ulmbrook/forms/TfcusUlmbrookManejo.h"
#include "data/herd/ContextoGranja.h"
#include "data/herd/GuardaManejo.h"
#include "data/herd/mrCustomSQL.h"
#include "support/AmbienteTeste.h"
#include "support/RebanhoTeste.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdTreeView.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// Tests the rule on bare rows, with no window or database. A message comes back when the item is
// one of the feed lists and the row's import mark is 'S' in either case; an empty text leaves the
// decision to the standard checks.
TEST(ManejoUlmbrook, ConsumoImportadoRecusadoSoNasListasDeRacao) {
    const QString altera = QStringLiteral("Esse consumo de ração foi gerado automaticamente pela importação dos dados da Trialis. Não é "
                                          "possível altera-lo.");
    const QString exclui = QStringLiteral("Esse consumo de ração foi gerado automaticamente pela importação dos dados da Trialis. Não é "
                                          "possível excluí-lo.");
    struct TCaso {
        int item;
        char modo;
        const char* flImportaUlmbrook;  // nullptr: the list has no such column
        // The wording depends on the mode: 'A' refuses a change and 'E' a deletion.
        QString esperada;
    } const casos[] = {
        {9, 'A', "S", altera},   {22, 'E', "S", exclui},  {36, 'E', "s", exclui}, {46, 'A', "S", altera}, {56, 'E', "S", exclui},
        {66, 'E', "S", exclui},  {76, 'A', "S", altera},  {76, 'E', "N", {}},     {9, 'E', "", {}},       {9, 'E', nullptr, {}},
        // the sale lists and any other item keep the standard checks
        {40, 'E', "S", {}},      {10, 'A', "S", {}},      {23, 'E', "S", {}},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.item << ' ' << c.modo);
        // A fresh row for each case, so a mark defined for one is absent in the next.
        TLinhaManejo linha;
        linha.Define(QStringLiteral("cdLancamentoRacao"), 5);
        // For nullptr the column is left undefined, not set to empty. The rule has to accept a
        // list without that column and treat it as not imported.
        if (c.flImportaUlmbrook) linha.Define(QStringLiteral("FLIMPORTAULMBROOK"), QString::fromLatin1(c.flImportaUlmbrook));
        EXPECT_EQ(RecusaConsumoImportadoUlmbrook(c.item, QLatin1Char(c.modo), linha), c.esperada);
    }
}

}  // namespace

namespace {

// The cooperative hub on the herd fixture of a cooperative farm: a feed consumption its import
// wrote and one typed by hand in the breeding herd's feed list.
class ManejoJanelaUlmbrook : public ::testing::Test {
protected:
    void SetUp() override {
        // The global application object is copied whole and restored in TearDown, so the user, the
        // connection and the security switch set below do not reach other tests.
        salvo = vdAplicacao;
        // The farm context is reset before it is loaded, so no value from an earlier test shows
        // through. The assignments further down override the loaded values and must come after the
        // load.
        ContextoGranja = TGlobaisGranja();
        CarregaContextoGranja(r.Conexao(), QStringLiteral("1"));
        vdAplicacao.SetADOConnection(&r.Conexao());
        vdAplicacao.SetUsuario(QStringLiteral("7"));
        vdAplicacao.SetCheckSeguranca(false);
        mrSQLFirebird.RegistraTabelasTemp();
        TGlobaisGranja& g = ContextoGranja;
        g.flSPS = QStringLiteral("C");
        g.flReproducao = g.flMaternidade = g.flPreCreche = g.flCreche = g.flRecria = g.flTerminacao = QStringLiteral("S");
        g.flHospital = QStringLiteral("N");
        g.UltimaFaseManejo = 0;
        g.nmIntegradora = QStringLiteral("ULMBROOK");
        // The handler holds a pointer to this fixture, so TearDown has to remove it before the
        // object is destroyed.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
        r.Executa(QStringLiteral("INSERT INTO efabRacao (cdRacao, nmRacao, flIntegradora) VALUES (901, 'RACAO TRIALIS', 'S')"));
        r.Executa(QStringLiteral("INSERT INTO efabTipoRacao (cdRacao, cdEmpresa, flSituacao, flReproducao) VALUES (901, 1, 'A', 'S')"));
        // Both rows have the automatic flag at 'N' and differ in the final import mark, 'S' for
        // 950 and 'N' for 951. A refusal of 950 can therefore not come from the check on automatic
        // entries.
        for (const char* v : {"(950, 1, 901, '2024-09-01', 'U', -40, 0, 'N', 'S')", "(951, 1, 901, '2024-09-02', 'U', -30, 0, 'N', 'N')"})
            r.Executa(QStringLiteral("INSERT INTO efabLancamentoRacao (cdLancamentoRacao, cdEmpresa, cdRacao, dtLancamento, flTipoLancamento, "
                                     "qtRacao, cdFase, flGeradoAutomatico, flImportaUlmbrook) VALUES ") +
                      QString::fromLatin1(v));
    }
    void TearDown() override {
        DefineRespostaMensagens(nullptr);
        ContextoGranja = TGlobaisGranja();
        vdAplicacao = salvo;
    }
    // The row of the consumption in the list; -1 when it is not listed.
    static int linha(TfmrManejo& f, int lancamento) {
        // If the query has no such field the index is negative, the loop does not run and the
        // result is -1, the same as for an entry not found.
        const int c = f.qyDados->IndiceCampo(QStringLiteral("cdLancamentoRacao"));
        for (int i = 0; c >= 0 && i < f.qyDados->RecordCount(); ++i)
            if (f.qyDados->Valor(i, c).toInt() == lancamento) return i;
        return -1;
    }

    TvdAplicacao salvo;
    TAmbienteTeste amb;
    // Built from amb, so it must stay declared after it: members are constructed in this order and
    // destroyed in reverse.
    TRebanhoTeste r{amb};
    QStringList mensagens;
};

// Goes through the window as a user does: phase, period, then the feed list. It then checks both
// the refusal and the text colour for the imported and the typed row.
TEST_F(ManejoJanelaUlmbrook, ConsumoImportadoRecusadoEDesenhadoNaCorDaImportacao) {
    TfcusUlmbrookManejo f;
    f.show();
    QApplication::processEvents();
    f.PressionaFase(f.BotaoFase(0));
    f.PressionaPeriodo(f.btTodos);
    f.ListEsq->SelecionaItem(9);
    QApplication::processEvents();
    ASSERT_EQ(f.GradeAtual(), f.gridRacao);
    // The rows are looked up by key because their order in the list is not part of the test. The
    // asserts below stop it before a row of -1 is used as an index.
    const int importado = linha(f, 950), manual = linha(f, 951);
    ASSERT_GE(importado, 0);
    ASSERT_GE(manual, 0);
    const struct {
        int linha;
        QChar modo;
        bool permitido;
        QStringList mensagens;
    } casos[] = {
        {importado, QLatin1Char('E'), false,
         {QStringLiteral("Esse consumo de ração foi gerado automaticamente pela importação dos dados da Trialis. Não é possível excluí-lo.")}},
        {importado, QLatin1Char('A'), false,
         {QStringLiteral("Esse consumo de ração foi gerado automaticamente pela importação dos dados da Trialis. Não é possível altera-lo.")}},
        // typed by hand: the standard checks, which let it go
        {manual, QLatin1Char('E'), true, {}},
        {manual, QLatin1Char('A'), true, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.linha << ' ' << c.modo.toLatin1());
        mensagens.clear();
        // The grid's current row and the query's position are both moved, so that they point to
        // the same consumption when the check runs.
        f.gridRacao->setCurrentIndex(f.gridRacao->model()->index(c.linha, 0));
        f.qyDados->MoveTo(c.linha);
        EXPECT_EQ(f.VerificaPermiteAlterarExcluir(c.modo), c.permitido);
        // A refusal must show its message exactly once, and an allowed change must show none.
        EXPECT_EQ(mensagens, c.mensagens);
    }
    // neither row is automatic: only the import's mark colours the first
    QColor cor = Qt::black;
    // The handler changes the colour passed in, or leaves it alone. Starting from black lets the
    // second call prove that the typed row keeps its colour.
    f.gridRacao->OnCorTexto(importado, cor);
    // 5531122 is 0x5465F2; a TColor holds red in the lowest byte, so this is #f26554, the colour
    // the mapping grid's test expects for a leftover.
    EXPECT_EQ(cor, CorTColor(5531122));
    cor = Qt::black;
    f.gridRacao->OnCorTexto(manual, cor);
    EXPECT_EQ(cor, QColor(Qt::black));
}

}  // namespace
