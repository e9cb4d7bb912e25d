// What the report centre changes in a loaded template before printing: the sow card's break
// and header per sow, the global sales' title, the components hidden by the production system.
#include "reports/centre/EventosRelManejo.h"
#include "reports/centre/ModelosRelManejo.h"

#include "core/app/GlobaisGranja.h"
#include "reportengine/ConjuntoDados.h"
#include "reportengine/Relatorio.h"

#include <gtest/gtest.h>

namespace {

// Parses a small sow-card template, lets AntesDeImprimirRelManejo change it for the report number
// in x.item, and checks either the pages Gera then lays out or the changed components themselves.
// The template must be prepared before Gera, because the changes are made in the report's own
// model. Each test parses kFicha again, so nothing changed in one model reaches another. The farm
// settings in ContextoGranja are global, so the fixture keeps a copy and puts it back after each
// test.
const char* kFicha = R"json({
  "formato": "mirel-relatorio", "versao": 1, "nome": "Ficha", "dados": "ppGeral",
  "grupos": [{"nome": "ppGroupMatriz", "campo": "cdMatriz",
              "cabecalho": {"nome": "ppGroupHeaderMatriz", "altura": 20, "componentes": [
                 {"tipo": "campo", "nome": "Matriz", "campo": "Matriz", "topo": 14, "largura": 40, "altura": 5}]}}],
  "bandas": {
    "titulo": {"altura": 6, "componentes": [{"tipo": "rotulo", "nome": "Titulo", "texto": "Ficha", "topo": 3, "largura": 60, "altura": 5}]},
    "detalhe": {"altura": 5, "componentes": [
      {"tipo": "campo", "nome": "dtEvento", "campo": "Evento", "largura": 40, "altura": 5},
      {"tipo": "rotulo", "nome": "LpesoEstimadoTerminacao", "texto": "Peso estimado", "esquerda": 50, "largura": 40, "altura": 5}]}
  }})json";

class PreparacaoModeloRelManejo : public ::testing::Test {
protected:
    void SetUp() override { m_granja = ContextoGranja; }
    void TearDown() override { ContextoGranja = m_granja; }
    // Gives two rows per sow, kept together by cdMatriz: 1 with "101" twice, then 2 with "102"
    // twice. With four rows but only two groups, a header printed per row would show as a count of
    // 2 instead of 1 on a sow's page.
    static std::shared_ptr<TConjuntoDadosMemoria> duasMatrizes() {
        auto d = std::make_shared<TConjuntoDadosMemoria>(QStringList{"cdMatriz", "Matriz", "Evento"});
        for (const auto& [cd, id] : {std::pair{1, "101"}, std::pair{2, "102"}})
            for (const char* ev : {"Cobertura", "Parto"}) d->AdicionaLinha({cd, QString::fromLatin1(id), QString::fromLatin1(ev)});
        return d;
    }
    // Compares the whole component name, so "Matriz" does not also count ppGroupHeaderMatriz or
    // LinkMatriz. count_if returns a wider signed type, hence the cast to int.
    static int conta(const TPaginaRelatorio& p, const QString& nome) {
        return int(std::count_if(p.itens.begin(), p.itens.end(), [&](const TItemPagina& i) { return i.nome == nome; }));
    }
    TContextoRelManejo x;
    TGlobaisGranja m_granja;
};

TEST_F(PreparacaoModeloRelManejo, FichaDaMatrizUmaPorFolhaCadaMatrizNumaPaginaComSeuCabecalho) {
    x.item = 5;
    x.filtros.fichaGrupo = true;
    // With 0 cards per sheet, each sow is expected on a page of her own: two sows, two pages.
    x.filtros.fichasPorFolha = 0;
    TRelatorio r(TModeloRelatorio::LeTexto(kFicha));
    r.DefineDados(QStringLiteral("ppGeral"), duasMatrizes());
    AntesDeImprimirRelManejo(r.Modelo(), x);
    AntesDeImprimirRelManejo(r.Modelo(), x);  // a second preparation adds no second header
    const TDocumentoRelatorio doc = r.Gera();
    // Stops the test on a wrong page count, since the loop below indexes pages 0 and 1.
    ASSERT_EQ(doc.paginas.size(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(conta(doc.paginas[i], QStringLiteral("ppCablbNomeDaEmpresaRel")), 1);
        EXPECT_EQ(conta(doc.paginas[i], QStringLiteral("ppCablbDataHoraRel")), 1);
        EXPECT_EQ(conta(doc.paginas[i], QStringLiteral("Matriz")), 1);
    }
    // The file's template is left as it was: the next print starts without the per-sow header.
    const TModeloRelatorio novo = TModeloRelatorio::LeTexto(kFicha);
    EXPECT_EQ(novo.grupos.front().cabecalho->componentes.size(), 1);
    EXPECT_FALSE(novo.grupos.front().novaPagina);
}

TEST_F(PreparacaoModeloRelManejo, FichasQueCouberemNaFolhaSeguemNaMesmaPagina) {
    x.item = 5;
    x.filtros.fichaGrupo = true;
    // Two cards fit on a sheet and there are two sows, so one page must hold both.
    x.filtros.fichasPorFolha = 2;
    TRelatorio r(TModeloRelatorio::LeTexto(kFicha));
    r.DefineDados(QStringLiteral("ppGeral"), duasMatrizes());
    AntesDeImprimirRelManejo(r.Modelo(), x);
    const TDocumentoRelatorio doc = r.Gera();
    ASSERT_EQ(doc.paginas.size(), 1);
    EXPECT_EQ(conta(doc.paginas[0], QStringLiteral("ppCablbNomeDaEmpresaRel")), 2);  // still one header per card
}

TEST_F(PreparacaoModeloRelManejo, PesoEstimadoEscondidoSemTerminacaoETitulosPorItem) {
    for (const char* sps : {"U", "D", "H", "C", "T"}) {
        ContextoGranja.flSPS = QLatin1String(sps);
        // Parsed anew for each letter, so that a label hidden for "U" does not start out hidden
        // for "C".
        TModeloRelatorio m = TModeloRelatorio::LeTexto(kFicha);
        AntesDeImprimirRelManejo(m, x);
        // The label is expected to show for "C" and "T" and to be hidden for "U", "D" and "H".
        EXPECT_EQ(m.Componente(QStringLiteral("LpesoEstimadoTerminacao"))->visivel, QByteArray("CT").contains(sps)) << sps;
    }
    TModeloRelatorio m = TModeloRelatorio::LeTexto(kFicha);
    x.item = 6;
    AntesDeImprimirRelManejo(m, x);
    // The template places the title at 3; preparing item 6 moves it up to 0.5.
    EXPECT_DOUBLE_EQ(m.Componente(QStringLiteral("Titulo"))->topo, 0.5);
    x.item = 78;
    // Prepares the same model again under another item; only the title's text, "Ficha" in the
    // template, is checked this time.
    AntesDeImprimirRelManejo(m, x);
    EXPECT_EQ(m.Componente(QStringLiteral("Titulo"))->texto, QStringLiteral("Vendas - Global"));
}

}  // namespace
