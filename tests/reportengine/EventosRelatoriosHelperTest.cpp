// The callbacks several windows share: the sow card's next-operation space by the sow's state,
// the farm-flag columns, and the agenda's identification column by its fourth auxiliary field.
#include "reportengine/base/EventosRelatoriosHelper.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"

#include <gtest/gtest.h>

namespace {

// A card of one sow: the identification region, the three next-operation sub-reports over a
// one-row data set, the flag columns, and a caption below the sub-reports.
const char* kFicha = R"json({
  "formato": "mirel-relatorio", "nome": "Ficha", "dados": "ppGeral",
  "bandas": {
    "detalhe": {"altura": 20, "componentes": [
      {"tipo": "retangulo", "nome": "rgIDMatriz", "largura": 100, "altura": 10, "aoImprimir": "espaco"},
      {"tipo": "retangulo", "nome": "rgOutra", "topo": 11, "largura": 100, "altura": 2, "aoImprimir": "espaco"},
      {"tipo": "rotulo", "nome": "lbEspaco", "texto": "espaço", "topo": 14, "largura": 40, "altura": 5, "aoImprimir": "espaco"},
      {"tipo": "rotulo", "nome": "lbPeso", "texto": "peso", "esquerda": 50, "topo": 14, "largura": 20, "altura": 5, "aoImprimir": "peso"},
      {"tipo": "rotulo", "nome": "lbToucinho", "texto": "toucinho", "esquerda": 70, "topo": 14, "largura": 20, "altura": 5, "aoImprimir": "toucinho"},
      {"tipo": "rotulo", "nome": "lbBaixaViab", "texto": "bv", "esquerda": 90, "topo": 14, "largura": 20, "altura": 5, "aoImprimir": "baixaViabilidade"},
      {"tipo": "rotulo", "nome": "lbMacho", "texto": "mf", "esquerda": 110, "topo": 14, "largura": 20, "altura": 5, "aoImprimir": "machoEFemea"},
      {"tipo": "subrelatorio", "nome": "srInfoCobertura", "dados": "ppAux2", "topo": 20, "aoImprimir": "espaco",
       "bandas": {"detalhe": {"altura": 8, "componentes": [{"tipo": "rotulo", "nome": "lbCob", "texto": "cobertura", "largura": 40, "altura": 5}]}}},
      {"tipo": "subrelatorio", "nome": "SRINFOPARTO", "dados": "ppAux2", "topo": 21, "aoImprimir": "espaco",
       "bandas": {"detalhe": {"altura": 8, "componentes": [{"tipo": "rotulo", "nome": "lbParto", "texto": "parto", "largura": 40, "altura": 5}]}}},
      {"tipo": "subrelatorio", "nome": "srInfoDesmame", "dados": "ppAux2", "topo": 22, "aoImprimir": "espaco",
       "bandas": {"detalhe": {"altura": 8, "componentes": [{"tipo": "rotulo", "nome": "lbDesmame", "texto": "desmame", "largura": 40, "altura": 5}]}}},
      {"tipo": "subrelatorio", "nome": "srAbaixo", "dados": "ppAux2", "topo": 30,
       "bandas": {"detalhe": {"altura": 8, "componentes": [{"tipo": "rotulo", "nome": "lbAbaixo", "texto": "abaixo", "largura": 40, "altura": 5}]}}}
    ]}
  }
})json";

// One case of the card test: the flag handed to the callback, the state letter written into the
// sow's row, and the names expected on the page afterwards.
struct CasoEspaco {
    const char* nome;
    bool mostra;
    const char* estado;
    // The order counts: the test gathers the names in this same sequence and compares the two
    // lists whole.
    QStringList visiveis;  // of rgIDMatriz, lbEspaco, lbCob, lbParto, lbDesmame
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing case is reported as raw bytes.
void PrintTo(const CasoEspaco& c, std::ostream* os) { *os << c.nome; }

class EspacoRegistroOperacao : public ::testing::TestWithParam<CasoEspaco> {};

// Generates the card with every callback registered, so the state tests, the flag tests and the
// edition test can share it. The state travels through the data set, while the flag and the list
// of data set names go straight to the callback.
TDocumentoRelatorio geraFicha(const QString& estado, bool mostra, const QStringList& dadosJanela) {
    TRelatorio r(TModeloRelatorio::LeTexto(kFicha, QStringLiteral("ficha.rtm")));
    // The state column exists in this set and not in ppAux2; the test without a state field
    // depends on that difference.
    auto sow = std::make_shared<TConjuntoDadosMemoria>(QStringList{"cdMatriz", "flEstadoReprodutivo"});
    sow->AdicionaLinha({1, estado});
    // A single row makes a shown sub-report print its detail once, so finding its label on the
    // page tells that the sub-report was not hidden.
    auto farm = std::make_shared<TConjuntoDadosMemoria>(QStringList{"cdEmpresa"});
    farm->AdicionaLinha({1});
    r.DefineDados(QStringLiteral("ppGeral"), sow);
    r.DefineDados(QStringLiteral("ppAux2"), farm);
    // An event receives just the component, so the lambda supplies the other two arguments. It
    // captures them by value. The region, the label and three sub-reports all name this event,
    // which leaves the helper to tell them apart.
    r.RegistraEvento(QStringLiteral("espaco"), [mostra, dadosJanela](TComponenteImpresso& c) {
        TmrEventosRelatorioFichaMatrizHelper::eventoFichaMatrizEspacoRegistroOperacao(c, mostra, dadosJanela);
    });
    r.RegistraEvento(QStringLiteral("peso"), &TmrEventosRelatorioFichaMatrizHelper::eventoMostrarPesoDaMatriz);
    r.RegistraEvento(QStringLiteral("toucinho"), &TmrEventosRelatorioFichaMatrizHelper::eventoMostrarAEspessuraDoToucinho);
    r.RegistraEvento(QStringLiteral("baixaViabilidade"), &TmrEventosRelatorioFichaMatrizHelper::eventoMostrarBaixaViabilidade);
    r.RegistraEvento(QStringLiteral("machoEFemea"), &TmrEventosRelatorioFichaMatrizHelper::eventoMostrarMachoEFemea);
    return r.Gera({});
}

// Returns the first item with exactly this name, in page order, or null when the component was not
// printed. The pointer leads into the document, so the document must outlive it.
const TItemPagina* item(const TDocumentoRelatorio& d, const QString& nome) {
    for (const TPaginaRelatorio& p : d.paginas)
        for (const TItemPagina& i : p.itens)
            if (i.nome == nome) return &i;
    return nullptr;
}

TEST_P(EspacoRegistroOperacao, MostraOQueOEstadoPede) {
    const CasoEspaco& c = GetParam();
    // ppGeral holds the state. ppAux is listed as well although the report defines no set of that
    // name, so the list may name a set the report lacks.
    const TDocumentoRelatorio d = geraFicha(QString::fromLatin1(c.estado), c.mostra, {QStringLiteral("ppGeral"), QStringLiteral("ppAux")});
    QStringList visiveis;
    for (const char* n : {"rgIDMatriz", "lbEspaco", "lbCob", "lbParto", "lbDesmame"})
        if (item(d, QString::fromLatin1(n))) visiveis << QString::fromLatin1(n);
    EXPECT_EQ(visiveis, c.visiveis);
    // another region keeps its own visibility; what lies below the hidden sub-reports moves up
    EXPECT_NE(item(d, QStringLiteral("rgOutra")), nullptr);
    const TItemPagina* abaixo = item(d, QStringLiteral("lbAbaixo"));
    ASSERT_NE(abaixo, nullptr);
    // one sub-report shown ends before the next one's place (30 mm down); three would push it to 44
    const TItemPagina* regiao = item(d, QStringLiteral("rgOutra"));
    // rgOutra is designed 11 mm down the band, so its printed top minus 11 is the top of the band
    // on the page. A sub-report shown at 20, 21 or 22 mm with a height of 8 ends at 28, 29 or 30,
    // which leaves srAbaixo at its designed 30 in each case.
    EXPECT_NEAR(abaixo->ret.top() - (regiao->ret.top() - 11), 30.0, 0.01);
}

// With the flag off even the region and its label go, whatever the state; an unknown state keeps
// both and drops the three sub-reports. The template spells SRINFOPARTO in capitals and its
// siblings in mixed case, yet it must follow the state as they do. The last lambda turns the case
// names into test names, which have to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Casos, EspacoRegistroOperacao,
    ::testing::Values(CasoEspaco{"DesmarcadoEsconde", false, "L", {}},
                      CasoEspaco{"VaziaCobertura", true, "V", {"rgIDMatriz", "lbEspaco", "lbCob"}},
                      CasoEspaco{"GestanteParto", true, "G", {"rgIDMatriz", "lbEspaco", "lbParto"}},
                      CasoEspaco{"LactanteSoDesmame", true, "L", {"rgIDMatriz", "lbEspaco", "lbDesmame"}},
                      CasoEspaco{"EstadoDesconhecidoNenhum", true, "X", {"rgIDMatriz", "lbEspaco"}}),
    [](const ::testing::TestParamInfo<CasoEspaco>& i) { return std::string(i.param.nome); });

// The row still says L, as in LactanteSoDesmame, but the callback is pointed at ppAux2, whose one
// column is cdEmpresa. It must not find the state elsewhere, and the region must stay.
TEST(EventosFichaMatriz, SemCampoDoEstadoNenhumEspaco) {
    // the window's data sets hold no state column: the default (empty) matches no sub-report
    const TDocumentoRelatorio d = geraFicha(QStringLiteral("L"), true, {QStringLiteral("ppAux2")});
    EXPECT_EQ(item(d, QStringLiteral("lbDesmame")), nullptr);
    EXPECT_NE(item(d, QStringLiteral("rgIDMatriz")), nullptr);
}

struct CasoFlag {
    const char* nome;
    // A pointer to member lets one test body set whichever farm flag the case names.
    QString TGlobaisGranja::*flag;
    const char* componente;
};
void PrintTo(const CasoFlag& c, std::ostream* os) { *os << c.nome; }
class FlagsDaGranja : public ::testing::TestWithParam<CasoFlag> {
protected:
    // ContextoGranja is global, so a flag left set would change the cards of later tests. TearDown
    // also runs after a failed assertion.
    void TearDown() override { ContextoGranja = TGlobaisGranja(); }
};

TEST_P(FlagsDaGranja, ColunaSegueAFlag) {
    const CasoFlag& c = GetParam();
    for (const char* valor : {"S", "N"}) {
        // Starting each value from fresh defaults leaves the flag under test as the one difference
        // between the two cards.
        ContextoGranja = TGlobaisGranja();
        ContextoGranja.*(c.flag) = QString::fromLatin1(valor);
        const TDocumentoRelatorio d = geraFicha(QStringLiteral("V"), true, {QStringLiteral("ppGeral")});
        // The column must print for S and vanish for N. Wrapping valor in QByteArray compares the
        // text; comparing the bare pointers would compare addresses.
        EXPECT_EQ(item(d, QString::fromLatin1(c.componente)) != nullptr, QByteArray(valor) == "S") << valor;
    }
}

INSTANTIATE_TEST_SUITE_P(Flags, FlagsDaGranja,
                         ::testing::Values(CasoFlag{"Peso", &TGlobaisGranja::flPesoMatriz, "lbPeso"},
                                           CasoFlag{"Toucinho", &TGlobaisGranja::flEspessuraToucinhoMatriz, "lbToucinho"},
                                           CasoFlag{"BaixaViabilidade", &TGlobaisGranja::flLeitoesBaixaViabilidade, "lbBaixaViab"}),
                         [](const ::testing::TestParamInfo<CasoFlag>& i) { return std::string(i.param.nome); });

TEST(EventosFichaMatriz, MachoEFemeaSoNaEdicaoMultiplicadora) {
    // The application object is global too. The loop uses EXPECT rather than ASSERT, so a failure
    // still reaches the line that puts the saved copy back.
    const TvdAplicacao salvo = vdAplicacao;
    for (const auto& [sistema, visivel] : {std::pair{"12", true}, std::pair{"1", false}}) {
        vdAplicacao.SetSistema(QString::fromLatin1(sistema));
        // The generated document is a temporary that lives to the end of the full expression,
        // which is long enough because the pointer is merely compared with null.
        EXPECT_EQ(item(geraFicha(QStringLiteral("V"), true, {}), QStringLiteral("lbMacho")) != nullptr, visivel) << sistema;
    }
    vdAplicacao = salvo;
}

// ---- agenda

struct CasoAgenda {
    const char* nome;
    // A QVariant can hold a null as well as an empty string, and the cases need both.
    QVariant auxiliar4;
    double largura;
};
void PrintTo(const CasoAgenda& c, std::ostream* os) { *os << c.nome; }
class LarguraColunaAgenda : public ::testing::TestWithParam<CasoAgenda> {};

// The column is designed 80 mm wide and neither expected width is 80, so a callback that did
// nothing would fail every case.
TEST_P(LarguraColunaAgenda, PelaQuartaColunaAuxiliar) {
    TRelatorio r(TModeloRelatorio::LeTexto(R"json({"formato": "mirel-relatorio", "nome": "Agenda", "dados": "ppGeral",
      "bandas": {"detalhe": {"altura": 5, "componentes": [
        {"tipo": "campo", "nome": "Identificacao", "campo": "Id", "largura": 80, "altura": 5, "aoImprimir": "largura"}]}}})json",
                                           QStringLiteral("agenda.rtm")));
    auto d = std::make_shared<TConjuntoDadosMemoria>(QStringList{"Id", "nmCampoAuxiliar4"});
    d->AdicionaLinha({QStringLiteral("101"), GetParam().auxiliar4});
    r.DefineDados(QStringLiteral("ppGeral"), d);
    r.RegistraEvento(QStringLiteral("largura"), &TmrEventosRelatorioAgendaHelper::eventoAlterarLarguraDaColuna);
    const TDocumentoRelatorio doc = r.Gera({});
    const TItemPagina* i = item(doc, QStringLiteral("Identificacao"));
    ASSERT_NE(i, nullptr);
    EXPECT_NEAR(i->ret.width(), GetParam().largura, 0.001);
}

// Null, empty and blank text all count as an unused fourth field and give the wide column, 51.329.
// Real text such as Saldo narrows it to 23.813.
INSTANTIATE_TEST_SUITE_P(Casos, LarguraColunaAgenda,
                         ::testing::Values(CasoAgenda{"Vazia", QString(), 51.329}, CasoAgenda{"Nula", QVariant(), 51.329},
                                           CasoAgenda{"EmBranco", QStringLiteral("   "), 51.329},
                                           CasoAgenda{"Preenchida", QStringLiteral("Saldo"), 23.813}),
                         [](const ::testing::TestParamInfo<CasoAgenda>& i) { return std::string(i.param.nome); });

}  // namespace
