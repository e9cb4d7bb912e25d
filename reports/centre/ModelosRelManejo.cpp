/*
 * Checks report templates against the callbacks and data sets offered to them, and adjusts a
 * loaded template around a print. The check gathers the names the template uses and returns one
 * line for each that the given lists do not cover. The adjustments change the TModeloRelatorio in
 * place, chosen mostly by the report's item number. For item 5, AntesDeImprimirRelManejo and
 * FinalizaRelatorioRelManejo work as a pair: the second takes out the header that the first had
 * put in.
 */
#include "reports/centre/ModelosRelManejo.h"
#include "reports/centre/ListaEventosRelManejo.h"

#include "core/app/GlobaisGranja.h"
#include "core/herd/DatasRebanho.h"
#include "core/text/Traduz.h"
#include "reportengine/Relatorio.h"
#include "reportengine/base/LayoutPadrao.h"
#include "reports/centre/DesempenhoRelManejo.h"
#include "reports/centre/EventosRelManejo.h"
#include "reports/centre/LancadoresListas.h"
#include "reports/centre/LancadoresPrevisoes.h"
#include "reports/centre/LancadoresVendas.h"
#include "reports/centre/LancadoresRebanho2.h"

#include <algorithm>

// The launchers' lists are joined on the first call and kept, so later calls return the same list.
// A template is known here only through one of these joined functions.
const QList<TModeloRelManejo>& ModelosRelManejo() {
    // Filled by the launchers as they land: {"mrXxx.rtm", {"ppGeral", "ppAux"}}.
    static const QList<TModeloRelManejo> modelos = ModelosListasAnimais() + ModelosPrevisoes() + ModelosDesempenho() + ModelosVendas() + ModelosRebanho2();
    return modelos;
}

QStringList EventosRegistradosRelManejo() {
    // Offered by TRelatorioBase to every template it prints, then the window's registry.
    return QStringList{QStringLiteral("BandaHeaderEventoExcel"), QStringLiteral("BandaSubEventoExcel"),
                       QStringLiteral("printIfIsModuloGlobal")} +
           TEventosRelManejo::Nomes() + EventosLancadoresDesempenho() + EventosLancadoresVendas() + EventosLancadoresRebanho2() + EventosLinksRelManejo();
}

namespace {
void junta(QStringList& r, const QString& n) {
    // Names compare without regard to letter case, so "ppAux" and "PPAUX" give one entry, spelled
    // as first met. A component with no data set adds nothing.
    if (!n.isEmpty() && !r.contains(n, Qt::CaseInsensitive)) r << n;
}
// Declared ahead because the two functions call each other: a band holds components, and a
// component may hold the bands of a sub-report.
void dadosDaBanda(const TBandaModelo* b, QStringList& r);
void dadosDoComponente(const TComponenteModelo& c, QStringList& r) {
    junta(r, c.dados);
    // Any of the three bands may be null. The walk goes down through nested sub-reports, so a data
    // set used only at a deeper level is still found.
    for (const auto& sub : {c.subCabecalho, c.subDetalhe, c.subSumario})
        if (sub) dadosDaBanda(sub.get(), r);
}
void dadosDaBanda(const TBandaModelo* b, QStringList& r) {
    for (const TComponenteModelo& c : b->componentes) dadosDoComponente(c, r);
}
}  // namespace

QStringList EventosDoModelo(TModeloRelatorio& m) {
    // The engine's own list of unbound names, with nothing bound, is every name the template uses.
    return TRelatorio(m).EventosNaoLigados();
}

QStringList DadosDoModelo(TModeloRelatorio& m) {
    QStringList r;
    junta(r, m.dados);
    for (TBandaModelo* b : m.Bandas()) dadosDaBanda(b, r);
    return r;
}

QStringList FaltasContratoModelo(TModeloRelatorio& m, const QStringList& eventos, const QStringList& dados) {
    TRelatorio r(m);
    // One do-nothing callback taking its arguments by reference fits all three registries. The
    // list does not say whether a name serves printing, text or a band, so each is registered as
    // all three: the check is by name, not by kind.
    const auto nada = [](auto&...) {};
    for (const QString& e : eventos) {
        r.RegistraEvento(e, nada);
        r.RegistraEventoTexto(e, nada);
        r.RegistraEventoBanda(e, nada);
    }
    QStringList faltas;
    for (const QString& e : r.EventosNaoLigados()) faltas << QStringLiteral("evento não registrado: ") + e;
    for (const QString& d : DadosDoModelo(m))
        if (!dados.contains(d, Qt::CaseInsensitive)) faltas << QStringLiteral("dados não abertos: ") + d;
    return faltas;
}

namespace {
// The sow card's data sets that hold rows of every sow of the card.
const QStringList kDadosPorMatriz{QStringLiteral("ppAux"), QStringLiteral("ppAux3"), QStringLiteral("ppAux4"),
                                  QStringLiteral("ppPrevisaoVacina")};
// The standard header ConfiguraQuebraFichaMatriz puts on every card.
const char* const kCabecalhoMatriz[] = {"ppCabimLogoRelatorio", "ppCablbNomeDaEmpresaRel", "ppCablbNomeSistemaRel",
                                        "ppCablbDataHoraRel"};
}  // namespace

void FiltraMatriz(TComponenteModelo& s) {
    // A second call finds the link added by the first and does nothing, so preparing the same
    // template again does not pile up links.
    if (s.tipo != TTipoComponente::SubRelatorio || !s.ligacao.empty()) return;
    s.ligacao.push_back({QStringLiteral("cdMatriz"), QStringLiteral("cdMatriz")});
}

void FinalizaRelatorioRelManejo(TModeloRelatorio& m, int item) {
    if (item != 5) return;
    // Searches every band that Bandas() returns, not just the group header. With the header gone,
    // the test in ConfiguraQuebraFichaMatriz lets the next print of the same template build it
    // again.
    for (TBandaModelo* b : m.Bandas())
        b->componentes.removeIf([](const TComponenteModelo& c) {
            return std::any_of(std::begin(kCabecalhoMatriz), std::end(kCabecalhoMatriz),
                               [&c](const char* n) { return c.nome.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; });
        });
}

void AntesDeImprimirRelManejo(TModeloRelatorio& m, const TContextoRelManejo& x) {
    // 1
    const QString sps = ContextoGranja.flSPS;
    // These components are hidden, not removed, and each is looked up first because a template
    // need not hold them.
    if (sps == QLatin1String("D") || sps == QLatin1String("H") || sps == QLatin1String("U"))
        for (const char* nome : {"LpesoEstimadoTerminacao", "LdiasPesoEstimadoTerminacao", "DBpesoEstimadoTerminacao",
                                 "DBTdiasPesoEstimadoTerminacao"})
            if (TComponenteModelo* c = m.Componente(QLatin1String(nome))) c->visivel = false;
    // 2
    if (x.item == 78) {
        if (TComponenteModelo* c = m.Componente(QStringLiteral("Titulo"))) c->texto = Traduz(QStringLiteral("Vendas - Global"));
        if (TComponenteModelo* c = m.Componente(QStringLiteral("Periodo")))
            c->texto = Traduz(QStringLiteral("Período")) + QStringLiteral(": ") + FormataData(false, x.filtros.inicio) +
                       QStringLiteral(" - ") + FormataData(false, x.filtros.fim);
    }
    // 6, 7
    if (x.item == 5) {
        // A fichasPorFolha of 0 means one card a sheet.
        ConfiguraQuebraFichaMatriz(m, x.filtros.fichasPorFolha == 0);
        // Only components placed directly in the report's bands are visited, and data sets outside
        // kDadosPorMatriz are left without the link.
        for (TBandaModelo* b : m.Bandas())
            for (TComponenteModelo& c : b->componentes)
                if (c.tipo == TTipoComponente::SubRelatorio && kDadosPorMatriz.contains(c.dados, Qt::CaseInsensitive)) FiltraMatriz(c);
    }
    if (x.item == 6)
        if (TComponenteModelo* c = m.Componente(QStringLiteral("Titulo"))) c->topo = 0.5;
}

void ConfiguraQuebraFichaMatriz(TModeloRelatorio& m, bool umaPorFolha) {
    if (TBandaModelo* b = m.Banda(QStringLiteral("ppGroupHeaderMatriz"))) {
        // Once: a print that lays the report out again keeps one header.
        if (std::none_of(b->componentes.begin(), b->componentes.end(),
                         [](const TComponenteModelo& c) { return c.nome == QLatin1String("ppCablbNomeDaEmpresaRel"); }))
            FormataCabecalhoRelatorio(m, *b);
    }
    // This only turns the page break on. With umaPorFolha false the group keeps whatever setting
    // the template already has.
    if (umaPorFolha)
        for (TGrupoModelo& g : m.grupos)
            if (g.nome.compare(QLatin1String("ppGroupMatriz"), Qt::CaseInsensitive) == 0) g.novaPagina = true;
}
