#include "reports/centre/ModelosRelManejo.h"

#include "reportengine/Relatorio.h"
#include "reports/centre/EventosRelManejo.h"
#include "reports/centre/LancadoresListas.h"

const QList<TModeloRelManejo>& ModelosRelManejo() {
    // Filled by the launchers as they land: {"mrXxx.rtm", {"ppGeral", "ppAux"}}.
    static const QList<TModeloRelManejo> modelos = ModelosListasAnimais();
    return modelos;
}

QStringList EventosRegistradosRelManejo() {
    // Offered by TRelatorioBase to every template it prints, then the window's registry.
    return QStringList{QStringLiteral("BandaHeaderEventoExcel"), QStringLiteral("BandaSubEventoExcel"),
                       QStringLiteral("printIfIsModuloGlobal")} +
           TEventosRelManejo::Nomes();
}

namespace {
void junta(QStringList& r, const QString& n) {
    if (!n.isEmpty() && !r.contains(n, Qt::CaseInsensitive)) r << n;
}
void dadosDaBanda(const TBandaModelo* b, QStringList& r);
void dadosDoComponente(const TComponenteModelo& c, QStringList& r) {
    junta(r, c.dados);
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
