// The death-age intervals of a phase, used through their two windows opened by name: intervals
// that share a day with another of the same phase are refused, an interval does not collide with
// itself when altered, and the list comes back in ascending order.
#include "graphs/base/IntervalosMorte.h"

#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "support/JanelaAberta.h"
#include "support/RebanhoTeste.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdSpeedButton.h"

#include <QSqlQuery>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Both ends belong to the interval: in the cases below 0-7 followed by 8-14 is accepted, while 0-7
// with 5-10 is refused.
struct TIntervalo {
    int fase, inicio, fim;
};

struct TCasoIntervalo {
    const char* nome;
    QList<TIntervalo> existentes;  // registered first, in this order
    int alterado;                  // -1: a new interval; else the position in the list (ascending) altered
    TIntervalo novo;
    bool aceito;
};

class IntervalosMorte : public ::testing::TestWithParam<TCasoIntervalo> {
protected:
    void SetUp() override {
        // The application object is global, so its value is copied here and put back in TearDown;
        // otherwise the next test would inherit this test's connection.
        salvo = vdAplicacao;
        vdAplicacao.SetADOConnection(&r.Conexao());
        // The handler keeps each message text, so a test can compare the refusal word for word,
        // and it answers 1.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
        // The table starts empty, so the rows read back and the key count come from the test's own
        // entries.
        r.Conexao().ExecutaComando(QStringLiteral("DELETE FROM evdIntervaloMorte"));
    }
    void TearDown() override {
        // The handler captures this, so it has to be removed before the fixture is destroyed.
        DefineRespostaMensagens(nullptr);
        vdAplicacao = salvo;
    }

    // Creates the window by its registered name and checks its initial phase of -1 before setting
    // the wanted one and loading. Returns null when the cast fails, so callers assert the result
    // before using it.
    std::unique_ptr<TfvdIntervalosMorteGraf> abreLista(int fase) {
        QWidget* w = TRegistroFormularios::Cria(QStringLiteral("TfvdIntervalosMorteGraf"), nullptr);
        auto* lista = qobject_cast<TfvdIntervalosMorteGraf*>(w);
        EXPECT_NE(lista, nullptr);
        if (!lista) {
            delete w;
            return nullptr;
        }
        lista->show();
        EXPECT_EQ(lista->cdFase, -1);
        EXPECT_EQ(lista->stOperacaoTela->text(), "Faixas de idade");
        lista->cdFase = fase;
        lista->CarregaIntervalos();
        return std::unique_ptr<TfvdIntervalosMorteGraf>(lista);
    }
    // Presses the button, types the days into the entry form and confirms; false when the form
    // did not show.
    bool registra(TfvdIntervalosMorteGraf& lista, TvdSpeedButton* botao, int inicio, int fim, int linha = -1) {
        // Altering works on the selected row, so it is selected before the click; the default of
        // -1 leaves the selection as it is.
        if (linha >= 0) lista.vdDBGrid16->selectRow(linha);
        return AoMostrar<TfvdCadIntervaloMorte>([&] { botao->Click(); },
                                                [&](TfvdCadIntervaloMorte& cad) {
                                                    // The entry form has to take over the list's phase,
                                                    // because the days are compared within one phase.
                                                    EXPECT_EQ(cad.cdFase, lista.cdFase);
                                                    cad.vlDiasInicio->SetValor(inicio);
                                                    cad.vlDiasFinal->SetValor(fim);
                                                    cad.btConfirmar->click();
                                                });
    }
    QStringList linhas(TfvdIntervalosMorteGraf& lista) {
        QStringList l;
        // Walks the window's own query, so the result shows the order the user sees. The query is
        // left at its end.
        TvdQuery& q = *lista.qyItens;
        for (q.First(); !q.Eof(); q.Next())
            l << QStringLiteral("%1-%2").arg(q.FieldByName("nuDiasInicial").AsInteger()).arg(q.FieldByName("nuDiasFinal").AsInteger());
        return l;
    }
    QStringList gravados(int fase) {
        QStringList l;
        // Reads the table directly and sorts it in SQL, so comparing it with linhas() checks both
        // the content and the order of the window's list.
        QSqlQuery q = r.Conexao().Executa(
            QStringLiteral("SELECT nuDiasInicial, nuDiasFinal FROM evdIntervaloMorte WHERE cdFase = %1 ORDER BY nuDiasInicial").arg(fase));
        while (q.next()) l << QStringLiteral("%1-%2").arg(q.value(0).toInt()).arg(q.value(1).toInt());
        return l;
    }

    TvdAplicacao salvo;
    // Members are built in declaration order, so amb has to stay above the next member, which
    // takes it in its constructor.
    TAmbienteTeste amb;
    TRebanhoTeste r{amb, TRebanhoInicial::SoCadastros};
    QStringList mensagens;
};

TEST_P(IntervalosMorte, RecusaDiasQueOutroIntervaloDaFaseJaTem) {
    const TCasoIntervalo& c = GetParam();
    // The earlier intervals go through the window too, with a new window for each one because the
    // phase can differ.
    for (const TIntervalo& e : c.existentes) {
        auto lista = abreLista(e.fase);
        ASSERT_TRUE(lista);
        ASSERT_TRUE(registra(*lista, lista->spIncluir, e.inicio, e.fim));
    }
    // No message may exist yet, or the one checked below could not be tied to the tested step.
    ASSERT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
    auto lista = abreLista(c.novo.fase);
    ASSERT_TRUE(lista);
    const QStringList antes = gravados(c.novo.fase);
    if (c.alterado < 0) ASSERT_TRUE(registra(*lista, lista->spIncluir, c.novo.inicio, c.novo.fim));
    else ASSERT_TRUE(registra(*lista, lista->spEditar, c.novo.inicio, c.novo.fim, c.alterado));
    const QString novo = QStringLiteral("%1-%2").arg(c.novo.inicio).arg(c.novo.fim);
    if (c.aceito) {
        EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
        EXPECT_TRUE(gravados(c.novo.fase).contains(novo));
        // A new interval adds one row; an altered one replaces its own and leaves the count
        // unchanged.
        EXPECT_EQ(gravados(c.novo.fase).size(), antes.size() + (c.alterado < 0 ? 1 : 0));
    } else {
        EXPECT_EQ(mensagens, QStringList{"Já existe intervalo cadastrado com os dias informados!"});
        EXPECT_EQ(gravados(c.novo.fase), antes);
    }
    // the list after the form closed: the phase's rows, ascending
    EXPECT_EQ(linhas(*lista), gravados(c.novo.fase));
}

// ContemOutro matters because neither end of 0-30 lies inside 10-20, so checking only the new ends
// would miss it. In AlteradoSobreOutro the list sorts to 0-7, 8-14, so position 1 is 8-14; changed
// to 5-14, it meets 0-7 on days 5 to 7.
INSTANTIATE_TEST_SUITE_P(
    Casos, IntervalosMorte,
    ::testing::Values(TCasoIntervalo{"InicioDentroDeOutro", {{1, 0, 7}}, -1, {1, 5, 10}, false},
                      TCasoIntervalo{"LogoDepoisDeOutro", {{1, 0, 7}}, -1, {1, 8, 14}, true},
                      TCasoIntervalo{"ContemOutro", {{1, 10, 20}}, -1, {1, 0, 30}, false},
                      TCasoIntervalo{"DentroDeOutro", {{1, 0, 30}}, -1, {1, 10, 20}, false},
                      TCasoIntervalo{"MesmosDiasEmOutraFase", {{1, 0, 7}}, -1, {2, 0, 7}, true},
                      TCasoIntervalo{"AlteradoNaoColideConsigo", {{1, 0, 7}}, 0, {1, 0, 9}, true},
                      TCasoIntervalo{"AlteradoSobreOutro", {{1, 8, 14}, {1, 0, 7}}, 1, {1, 5, 14}, false}),
    [](const ::testing::TestParamInfo<TCasoIntervalo>& i) { return std::string(i.param.nome); });

using IntervalosMorteLista = IntervalosMorte;

// TEST_F runs the parameterized fixture without a parameter, so neither this body nor the helpers
// it calls may use GetParam().
TEST_F(IntervalosMorteLista, ListaEmOrdemCrescenteEExclui) {
    auto lista = abreLista(3);
    ASSERT_TRUE(lista);
    // Entered out of order, with 8-29 filling the gap exactly, so the ascending list cannot come
    // from the order of entry.
    for (const TIntervalo& e : {TIntervalo{3, 30, 60}, TIntervalo{3, 0, 7}, TIntervalo{3, 8, 29}})
        ASSERT_TRUE(registra(*lista, lista->spIncluir, e.inicio, e.fim));
    EXPECT_EQ(linhas(*lista), (QStringList{"0-7", "8-29", "30-60"}));
    // new keys from the table's generator
    QSqlQuery q = r.Conexao().Executa(QStringLiteral("SELECT COUNT(DISTINCT cdIntervaloMorte) FROM evdIntervaloMorte"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 3);
    // deleting the middle row
    lista->vdDBGrid16->selectRow(1);
    // Deleting passes through the same entry form, filled with the selected row. Row 1 is 8-29,
    // hence the 8, and the row goes once the form is confirmed.
    ASSERT_TRUE(AoMostrar<TfvdCadIntervaloMorte>([&] { lista->spExcluir->Click(); },
                                                 [&](TfvdCadIntervaloMorte& cad) {
                                                     EXPECT_EQ(cad.vlDiasInicio->GetValor(), 8);
                                                     cad.btConfirmar->click();
                                                 }));
    EXPECT_EQ(linhas(*lista), (QStringList{"0-7", "30-60"}));
    EXPECT_EQ(gravados(3), (QStringList{"0-7", "30-60"}));
    // the entry form opens by name too, with its title
    std::unique_ptr<QWidget> cad(TRegistroFormularios::Cria(QStringLiteral("TfvdCadIntervaloMorte"), nullptr));
    ASSERT_NE(qobject_cast<TfvdCadIntervaloMorte*>(cad.get()), nullptr);
    EXPECT_EQ(cad->windowTitle(), "Faixa de Idade");
}

}  // namespace
