// The maternity map's balance check against the farrowing unit's stock on the herd fixture,
// and the sow card printed one per sheet: each card narrowed to its sow and headed by its
// own header, which the end of the print takes out of the template again.
#include "reports/centre/EventosRelManejo.h"
#include "reports/centre/ModelosRelManejo.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "reportengine/ConjuntoDados.h"
#include "reportengine/Relatorio.h"
#include "support/RebanhoTeste.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace {

QStringList textosDe(const TDocumentoRelatorio& doc, const QString& nome) {
    QStringList r;
    for (const TPaginaRelatorio& p : doc.paginas)
        for (const TItemPagina& i : p.itens)
            if (i.nome == nome) r << i.texto;
    return r;
}

// ---------------------------------------------------------------- maternity map balance

// The map's rows carry each sow's balance; the summary totals it in "Saldo" and, below the
// template's 10.583 mm, holds the warning label and the message.
const char* kMapa = R"json({
  "formato": "mirel-relatorio", "versao": 1, "nome": "Mapa", "dados": "ppGeral",
  "bandas": {
    "detalhe": {"altura": 5, "componentes": [{"tipo": "campo", "nome": "SaldoMatriz", "campo": "Saldo", "largura": 20, "altura": 5}]},
    "sumario": {"nome": "ppSummaryBand1", "altura": 10.583, "componentes": [
      {"tipo": "calculo", "nome": "Saldo", "campo": "Saldo", "funcao": "soma", "formato": "0", "largura": 20, "altura": 5},
      {"tipo": "rotulo", "nome": "lbAtencao", "texto": "ATENÇÃO", "topo": 11, "largura": 40, "altura": 5},
      {"tipo": "memo", "nome": "lbTexto", "quebraLinha": true, "topo": 16, "largura": 180, "altura": 5,
       "aoImprimir": "eventoMapaMaternidadeSaldo"}]}
  }})json";

class MapaMaternidadeSaldo : public ::testing::Test {
protected:
    void SetUp() override {
        vdAplicacao.SetEmpresa(QStringLiteral("1"));
        // The farrowing unit of farm 1 by hand: 12 born, 1 death, 8 weaned = 3 piglets. The
        // nursery's entry and farm 2's piglets are not the map's.
        for (const auto& [fase, tipo, quantidade, empresa] : {std::tuple{2, "N", 12, 1}, std::tuple{2, "O", -1, 1},
                                                               std::tuple{2, "D", -8, 1}, std::tuple{3, "E", 8, 1},
                                                               std::tuple{2, "N", 5, 2}}) {
            TMovimentoTeste m;
            m.fase = fase;
            m.tipo = QLatin1String(tipo);
            m.quantidade = quantidade;
            m.empresa = empresa;
            m.data = QDate(2026, 3, 2);
            r.InsereMovimento(m);
        }
        eventos->contexto.item = 25;
        eventos->contexto.conexao = &r.Conexao();
    }
    // Prints the map over sows with these balances.
    TDocumentoRelatorio imprime(std::initializer_list<int> saldos) {
        TRelatorio rel(TModeloRelatorio::LeTexto(kMapa));
        auto d = std::make_shared<TConjuntoDadosMemoria>(QStringList{QStringLiteral("Saldo")});
        for (int s : saldos) d->AdicionaLinha({s});
        rel.DefineDados(QStringLiteral("ppGeral"), d);
        TEventosRelManejo::Registra(eventos, rel);
        return rel.Gera();
    }

    TAmbienteTeste amb;
    TRebanhoTeste r{amb, TRebanhoInicial::SoCadastros};
    std::shared_ptr<TEventosRelManejo> eventos = std::make_shared<TEventosRelManejo>();
};

TEST_F(MapaMaternidadeSaldo, TotalDoMapaDiferenteDoEstoqueDaMaternidadeDizOsDoisEADiferenca) {
    const TDocumentoRelatorio doc = imprime({2, 3});  // the map totals 5
    EXPECT_EQ(textosDe(doc, QStringLiteral("Saldo")), QStringList{QStringLiteral("5")});
    EXPECT_EQ(textosDe(doc, QStringLiteral("lbTexto")),
              QStringList{QStringLiteral("\nO mapa da maternidade mostra um total de 5 leitões. No entanto, o estoque total de leitões na "
                                         "maternidade está em 3 leitões (diferença de 2 leitões).\n\nPara ajustar o estoque, faça uma "
                                         "contagem dos leitões na maternidade, ajuste o saldo de cada matriz e realize,  se necessário, "
                                         "um acerto de estoque.")});
    EXPECT_EQ(textosDe(doc, QStringLiteral("lbAtencao")).size(), 1);
    // A map below the stock: the difference is still counted up.
    EXPECT_TRUE(textosDe(imprime({1}), QStringLiteral("lbTexto")).value(0).contains(
        QStringLiteral("total de 1 leitões. No entanto, o estoque total de leitões na maternidade está em 3 leitões (diferença de 2 leitões)")));
}

TEST_F(MapaMaternidadeSaldo, TotalIgualAoEstoqueNaoMostraNada) {
    const TDocumentoRelatorio doc = imprime({1, 2});
    EXPECT_EQ(textosDe(doc, QStringLiteral("Saldo")), QStringList{QStringLiteral("3")});
    EXPECT_TRUE(textosDe(doc, QStringLiteral("lbTexto")).isEmpty());
    EXPECT_TRUE(textosDe(doc, QStringLiteral("lbAtencao")).isEmpty());
    // Nothing below the summary's own 10.583 mm was printed.
    double topo = 1e9, fim = 0;
    for (const TItemPagina& i : doc.paginas.last().itens)
        if (i.banda == QLatin1String("sumario")) {
            topo = std::min(topo, i.ret.top());
            fim = std::max(fim, i.ret.bottom());
        }
    EXPECT_LE(fim - topo, 10.583);
}

TEST_F(MapaMaternidadeSaldo, MapaDeParteDaMaternidadeNaoEComparado) {
    // Day limits or a room list only part of the lactating sows: their total is no check.
    eventos->contexto.filtros.diasAte = 21;
    EXPECT_TRUE(textosDe(imprime({2, 3}), QStringLiteral("lbTexto")).isEmpty());
    eventos->contexto.filtros.diasAte = 0;
    eventos->contexto.filtros.cdSala = QStringLiteral("4");
    EXPECT_TRUE(textosDe(imprime({2, 3}), QStringLiteral("lbAtencao")).isEmpty());
    eventos->contexto.filtros.cdSala.clear();
    EXPECT_EQ(textosDe(imprime({2, 3}), QStringLiteral("lbAtencao")).size(), 1);
}

// ---------------------------------------------------------------- sow card, one per sheet

// Grouped by sow; the card lists her vaccinations from a data set of every sow's.
const char* kFicha = R"json({
  "formato": "mirel-relatorio", "versao": 1, "nome": "Ficha", "dados": "ppGeral",
  "grupos": [{"nome": "ppGroupMatriz", "campo": "cdMatriz",
              "cabecalho": {"nome": "ppGroupHeaderMatriz", "altura": 20, "componentes": [
                 {"tipo": "campo", "nome": "Matriz", "campo": "Matriz", "topo": 14, "largura": 40, "altura": 5}]},
              "rodape": {"nome": "ppGroupFooterMatriz", "altura": 12, "componentes": [
                 {"tipo": "subrelatorio", "nome": "srVacinacoes", "dados": "ppAux", "largura": 190, "altura": 10,
                  "bandas": {"detalhe": {"altura": 5, "componentes": [
                    {"tipo": "campo", "nome": "nmVacina", "campo": "nmVacina", "largura": 60, "altura": 5}]}}}]}}],
  "bandas": {
    "detalhe": {"altura": 5, "componentes": [{"tipo": "campo", "nome": "Evento", "campo": "Evento", "largura": 40, "altura": 5}]}
  }})json";

const char* const kCabecalhoMatriz[] = {"ppCabimLogoRelatorio", "ppCablbNomeDaEmpresaRel", "ppCablbNomeSistemaRel", "ppCablbDataHoraRel"};

class FichaMatrizPorFolha : public ::testing::Test {
protected:
    void SetUp() override {
        x.item = 5;
        x.filtros.fichaGrupo = true;
        x.filtros.fichasPorFolha = 0;  // one card per sheet
        auto fichas = std::make_shared<TConjuntoDadosMemoria>(QStringList{"cdMatriz", "Matriz", "Evento"});
        for (const auto& [cd, id] : {std::pair{7, "M-7"}, std::pair{12, "M-12"}})
            for (const char* ev : {"Cobertura", "Parto"}) fichas->AdicionaLinha({cd, QString::fromLatin1(id), QString::fromLatin1(ev)});
        // every sow's vaccinations, out of the card's order
        auto vacinas = std::make_shared<TConjuntoDadosMemoria>(QStringList{"cdMatriz", "nmVacina"});
        for (const auto& [cd, vacina] : {std::pair{12, "Parvovirose"}, std::pair{7, "Rinite"}, std::pair{12, "Leptospirose"}})
            vacinas->AdicionaLinha({cd, QString::fromLatin1(vacina)});
        relatorio.DefineDados(QStringLiteral("ppGeral"), fichas);
        relatorio.DefineDados(QStringLiteral("ppAux"), vacinas);
    }
    static int conta(const TPaginaRelatorio& p, const QString& nome) {
        return int(std::count_if(p.itens.begin(), p.itens.end(), [&](const TItemPagina& i) { return i.nome == nome; }));
    }
    static QStringList textos(const TPaginaRelatorio& p, const QString& nome) {
        QStringList r;
        for (const TItemPagina& i : p.itens)
            if (i.nome == nome) r << i.texto;
        return r;
    }
    int restantes() {
        int n = 0;
        for (TBandaModelo* b : relatorio.Modelo().Bandas())
            for (const TComponenteModelo& c : b->componentes)
                for (const char* nome : kCabecalhoMatriz) n += c.nome == QLatin1String(nome);
        return n;
    }

    TContextoRelManejo x;
    TRelatorio relatorio{TModeloRelatorio::LeTexto(kFicha)};
};

TEST_F(FichaMatrizPorFolha, CadaMatrizNumaPaginaComSeuCabecalhoESoSuasVacinas) {
    AntesDeImprimirRelManejo(relatorio.Modelo(), x);
    const TDocumentoRelatorio doc = relatorio.Gera();
    ASSERT_EQ(doc.paginas.size(), 2);
    const QStringList matrizes{QStringLiteral("M-7"), QStringLiteral("M-12")};
    const QList<QStringList> vacinas{{QStringLiteral("Rinite")}, {QStringLiteral("Parvovirose"), QStringLiteral("Leptospirose")}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(textos(doc.paginas[i], QStringLiteral("Matriz")), QStringList{matrizes[i]});
        EXPECT_EQ(conta(doc.paginas[i], QStringLiteral("ppCablbNomeDaEmpresaRel")), 1);
        EXPECT_EQ(conta(doc.paginas[i], QStringLiteral("ppCablbNomeSistemaRel")), 1);
        EXPECT_EQ(conta(doc.paginas[i], QStringLiteral("ppCablbDataHoraRel")), 1);
        EXPECT_EQ(textos(doc.paginas[i], QStringLiteral("nmVacina")), vacinas[i]);
    }
    // The print's end: none of the per-sow header components is left in the template.
    ASSERT_GT(restantes(), 0);
    FinalizaRelatorioRelManejo(relatorio.Modelo(), 5);
    EXPECT_EQ(restantes(), 0);
    // Prepared again, each card carries one header, not two.
    AntesDeImprimirRelManejo(relatorio.Modelo(), x);
    const TDocumentoRelatorio outra = relatorio.Gera();
    ASSERT_EQ(outra.paginas.size(), 2);
    EXPECT_EQ(conta(outra.paginas[1], QStringLiteral("ppCablbNomeDaEmpresaRel")), 1);
}

TEST_F(FichaMatrizPorFolha, OutroItemGuardaOCabecalhoEOVinculoDoModelo) {
    AntesDeImprimirRelManejo(relatorio.Modelo(), x);
    const int cabecalho = restantes();
    FinalizaRelatorioRelManejo(relatorio.Modelo(), 6);  // the boar card has no per-sow header
    EXPECT_EQ(restantes(), cabecalho);
    // A link the template gives its sub-report is its own.
    TComponenteModelo s;
    s.tipo = TTipoComponente::SubRelatorio;
    s.ligacao.push_back({QStringLiteral("Matriz"), QStringLiteral("Identificacao")});
    FiltraMatriz(s);
    ASSERT_EQ(s.ligacao.size(), 1u);
    EXPECT_EQ(s.ligacao[0].mestre, QStringLiteral("Matriz"));
    TComponenteModelo semVinculo;
    semVinculo.tipo = TTipoComponente::SubRelatorio;
    FiltraMatriz(semVinculo);
    ASSERT_EQ(semVinculo.ligacao.size(), 1u);
    EXPECT_EQ(semVinculo.ligacao[0].mestre, QStringLiteral("cdMatriz"));
    EXPECT_EQ(semVinculo.ligacao[0].detalhe, QStringLiteral("cdMatriz"));
}

}  // namespace
