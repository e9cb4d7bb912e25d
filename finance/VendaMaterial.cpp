/*
 * Records sales of material and, when the buyer is another farm, the matching purchase on that
 * farm's side. GravaVendaMaterial writes the sale and then calls GravaCompraMaterialOutraGranja,
 * which may add the consumption of what was bought. The rows share one table and are chained by
 * cdLancamentoMaterialOrigem: the purchase points to the sale and the consumption to the purchase.
 * An edit removes the old purchase and writes a new one, and a deletion takes the purchase away
 * before the sale.
 */
#include "finance/VendaMaterial.h"

#include "core/app/EscopoGranja.h"
#include "core/app/GlobaisGranja.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/vdCustomSQL.h"
#include "data/herd/mrCustomSQL.h"
#include "finance/CompraMaterial.h"

namespace {
const QString kTabela = QStringLiteral("emrLancamentoMaterial");
const QString kChave = QStringLiteral("cdLancamentoMaterial");
const QString kOrigem = QStringLiteral("cdLancamentoMaterialOrigem");
// Field values are placed in the statement as SQL text, so this is the bare word NULL, and
// literals such as 'C' bring their own quotes.
const QString kNulo = QStringLiteral("NULL");

QString cod(const QString& c) { return TmrCustomSQL::CodigoSQL(c.trimmed()); }
QString codOuNulo(const QString& c) { return TmrCustomSQL::CodigoOuNulo(c.trimmed()); }
// An invalid date is written as NULL.
QString data(const QDate& d) { return d.isValid() ? vdCustomSQL.getFormatedDate(d) : kNulo; }
QString numero(double v) { return vdCustomSQL.getFormatedFloat(v); }

struct TGranjaCompradora {
    QString sps, hospital;
    bool consomeMaterial = false;
};

// An unknown farm gives blank flags and no consumption, the same as a farm with these columns
// empty.
TGranjaCompradora leGranja(TvdConnection& conexao, const QString& cdGranja) {
    TvdQuery q(&conexao);
    q.SQL() << QStringLiteral("SELECT flSPS, flHospital, flConsumoMaterialPelaCompra FROM emrEmpresa WHERE cdEmpresa = ") + cod(cdGranja);
    q.Open();
    TGranjaCompradora g;
    if (q.IsEmpty()) return g;
    g.sps = q.Fields(0).AsString().trimmed();
    g.hospital = q.Fields(1).AsString().trimmed();
    g.consomeMaterial = q.Fields(2).AsString().trimmed() == QLatin1String("S");
    return g;
}
}  // namespace

// A blank farm answers false without a query.
bool ConsomeMaterialPelaCompra(TvdConnection& conexao, const QString& cdEmpresa) {
    return !cdEmpresa.trimmed().isEmpty() && leGranja(conexao, cdEmpresa).consomeMaterial;
}

QString GravaCompraMaterialOutraGranja(TvdConnection& conexao, const QString& cdVenda, const TVendaMaterial& v) {
    // Read before the scope is switched to the buyer, because the purchase must name the selling
    // farm in cdGranja.
    const QString vendedora = ContextoGranja.cdEmpresa;
    const QString granja = v.cdGranja.trimmed();
    const TGranjaCompradora g = leGranja(conexao, granja);
    TEscopoGranja escopo;
    // The buyer's settings are in place before the key is created and the consumption inserted, as
    // neither call is told the farm.
    escopo.Troca(granja, g.sps);
    escopo.DefineHospital(g.hospital);
    escopo.DefineConsumoMaterialPelaCompra(g.consomeMaterial);
    TEscopoTransacao transacao(conexao);
    const QString compra = NovaChaveLancamentoMaterial(conexao);
    TvdQuery q(&conexao);
    vdCustomSQL.SQLInsert(q, kTabela,
                          {{kChave, compra},
                           {QStringLiteral("cdEmpresa"), cod(granja)},
                           {QStringLiteral("cdMaterial"), cod(v.cdMaterial)},
                           {QStringLiteral("cdEntidade"), kNulo},
                           {QStringLiteral("cdNota"), kNulo},
                           {QStringLiteral("cdGranja"), cod(vendedora)},
                           {QStringLiteral("dtRegistro"), data(QDate::currentDate())},
                           {QStringLiteral("dtLancamento"), data(v.data)},
                           {QStringLiteral("qtMaterial"), numero(v.quantidade)},
                           {QStringLiteral("vlUnitario"), numero(v.unitario)},
                           {QStringLiteral("flTipoLancamento"), QStringLiteral("'C'")},
                           {kOrigem, cod(cdVenda)}});
    // Consumption needs both the buyer's flag and a phase; without either, the purchase stands
    // alone.
    if (g.consomeMaterial && !v.cdFase.trimmed().isEmpty()) {
        TCompraMaterial c;
        c.cdMaterial = v.cdMaterial;
        c.data = v.data;
        c.quantidade = v.quantidade;
        InsereConsumoCompraMaterial(conexao, compra, c, {v.cdFase, v.cdLote});
    }
    transacao.Commit();
    return compra;
}

// Follows the chain from the sale. If purchase 101 has origin 100 and consumption 102 has origin
// 101, deleting for sale 100 first finds 101, then removes 102 and last 101. A blank farm means
// the sale had no purchase to remove.
void ExcluiCompraMaterialOutraGranja(TvdConnection& conexao, const QString& cdVenda, const QString& cdGranja) {
    if (cdGranja.trimmed().isEmpty()) return;
    TEscopoTransacao transacao(conexao);
    TvdQuery q(&conexao);
    q.SQL() << QStringLiteral("SELECT FIRST 1 cdLancamentoMaterial FROM emrLancamentoMaterial WHERE cdLancamentoMaterialOrigem = ") +
                   cod(cdVenda) + QStringLiteral(" AND flTipoLancamento = 'C'");
    q.Open();
    if (q.IsEmpty()) return;
    const QString compra = q.Fields(0).AsString().trimmed();
    q.Close();
    // The consumption points to the purchase, not to the sale, so it goes first, by the purchase's
    // key. Both deletions also match cdEmpresa, so cdGranja must be the farm the purchase was
    // written for.
    vdCustomSQL.SQLDelete(q, kTabela,
                          {{kOrigem, cod(compra)}, {QStringLiteral("cdEmpresa"), cod(cdGranja)}, {QStringLiteral("flTipoLancamento"), QStringLiteral("'U'")}});
    vdCustomSQL.SQLDelete(q, kTabela,
                          {{kChave, cod(compra)}, {QStringLiteral("cdEmpresa"), cod(cdGranja)}, {QStringLiteral("flTipoLancamento"), QStringLiteral("'C'")}});
    transacao.Commit();
}

// Mode 'I' inserts and any other mode updates. cdGranjaAnterior is the buying farm before the
// edit, blank if there was none; the old purchase is looked for there, not in v.cdGranja.
QString GravaVendaMaterial(TvdConnection& conexao, QChar modo, const QString& cdLancamento, const TVendaMaterial& v,
                           const QString& cdGranjaAnterior) {
    TEscopoTransacao transacao(conexao);
    const bool paraGranja = !v.cdGranja.trimmed().isEmpty();
    const QString chave = cdLancamento.trimmed().isEmpty() ? NovaChaveLancamentoMaterial(conexao) : cdLancamento.trimmed();
    TCamposSQL campos{{QStringLiteral("cdMaterial"), cod(v.cdMaterial)},
                      {QStringLiteral("cdEntidade"), paraGranja ? kNulo : codOuNulo(v.cdEntidade)},
                      {QStringLiteral("cdNota"), paraGranja ? kNulo : codOuNulo(v.cdNota)},
                      {QStringLiteral("cdGranja"), codOuNulo(v.cdGranja)},
                      {QStringLiteral("dtRegistro"), data(QDate::currentDate())},
                      {QStringLiteral("dtLancamento"), data(v.data)},
                      {QStringLiteral("qtMaterial"), numero(-v.quantidade)},
                      {QStringLiteral("vlUnitario"), numero(v.unitario)},
                      {QStringLiteral("flTipoLancamento"), QStringLiteral("'V'")}};
    TvdQuery q(&conexao);
    if (modo == QLatin1Char('I')) {
        // The owning farm and the key are written only on insert, so an edit never moves the sale
        // to another farm.
        campos.prepend({QStringLiteral("cdEmpresa"), cod(ContextoGranja.cdEmpresa)});
        campos.prepend({kChave, cod(chave)});
        vdCustomSQL.SQLInsert(q, kTabela, campos);
    } else {
        vdCustomSQL.SQLUpdate(q, kTabela, campos, {{kChave, cod(chave)}});
        // Runs on every edit, even with the same buyer. Changing the buyer from farm A to farm B
        // removes A's purchase and creates B's below; changing to a customer only removes it.
        ExcluiCompraMaterialOutraGranja(conexao, chave, cdGranjaAnterior);
    }
    if (paraGranja) GravaCompraMaterialOutraGranja(conexao, chave, v);
    transacao.Commit();
    return chave;
}

void ExcluiVendaMaterial(TvdConnection& conexao, const QString& cdLancamento, const QString& cdGranja) {
    TEscopoTransacao transacao(conexao);
    // The purchase is found through the sale's key and goes first, within the same transaction
    // scope as the sale.
    ExcluiCompraMaterialOutraGranja(conexao, cdLancamento, cdGranja);
    TvdQuery q(&conexao);
    vdCustomSQL.SQLDelete(q, kTabela, {{kChave, cod(cdLancamento)}});
    transacao.Commit();
}

// Returns an empty text when the phase is accepted, otherwise the message. A list of "-1" is
// refused even with no phase given; with other lists a blank phase passes. For "1,12", phase 12 is
// accepted and phase 2 is not.
QString ValidaFaseConsumo(TvdConnection& conexao, const QString& cdMaterial, const QString& cdGranja, const QString& cdFase) {
    const QString fases = FasesMaterialGranja(conexao, cdMaterial, cdGranja);
    if (fases == QLatin1String("-1")) return MsgSemFaseConsumoMaterial;
    if (cdFase.trimmed().isEmpty()) return {};
    // each code as a whole, never a digit inside another code
    for (const QString& f : fases.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (f.trimmed() == cdFase.trimmed()) return {};
    return MsgFaseConsumoMaterialInvalida;
}
