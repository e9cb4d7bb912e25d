/*
 * Works out what the material store screen offers and allows, and keeps its two kinds of stored
 * state: a farm's settings in emrEmpresa and emrPercentualVenda, and one filter row per farm and
 * user in emrFiltroMovMaterial. LeFiltroMovMaterial has to run before the filter's writers, since
 * it creates the row that they merely update. The guards return a refusal text, empty when the
 * action may go on, and follow cdLancamentoMaterialOrigem from a movement to the one booked from
 * it.
 */
#include "finance/Almoxarifado.h"

#include "core/db/EscopoTransacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/Fases.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/Usuarios.h"
#include "core/sql/vdCustomSQL.h"
#include "core/text/MensagensMr.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "data/herd/mrCustomSQL.h"
#include "core/herd/Integradora.h"
#include "ui/forms/CicloCadastro.h"

namespace {

QString chaveOuNulo(const QString& v) { return v.trimmed().isEmpty() ? QStringLiteral("NULL") : LiteralChave(v); }

// Farm and user together identify a filter row. The pair serves as the condition of the updates
// and, in LeFiltroMovMaterial, as the first values of a new row.
TCamposSQL condicaoFiltro(const QString& cdEmpresa, const QString& cdUsuario) {
    return {{QStringLiteral("cdEmpresa"), LiteralChave(cdEmpresa)}, {QStringLiteral("cdUsuario"), LiteralChave(cdUsuario)}};
}

// First column of the first row. No row and a NULL both come back empty, so a caller cannot tell
// them apart.
QString valorUnico(TvdConnection& conexao, const QString& sql) {
    TvdQuery q(&conexao);
    q.SQL() << sql;
    q.Open();
    return q.IsEmpty() || q.Fields(0).IsNull() ? QString() : q.Fields(0).AsString().trimmed();
}

// The consumption booked from the purchase: its phase name, or empty when there is none.
bool consumoDaCompra(TvdConnection& conexao, const QString& cdCompra, QString& fase) {
    TvdQuery q(&conexao);
    q.SQL() << QStringLiteral("SELECT cdFase FROM emrLancamentoMaterial WHERE cdLancamentoMaterialOrigem = ") + LiteralChave(cdCompra);
    q.Open();
    if (q.IsEmpty()) return false;
    // A consumption without a phase still counts: fase is then empty and the result true. Callers
    // must test the result, not the text.
    fase = q.Fields(0).IsNull() ? QString() : RetornaNomeFase(int(q.Fields(0).AsInteger()));
    return true;
}

}  // namespace

QList<TItemAlmoxarifado> ItensAlmoxarifado(int grupo, bool vendeMaterial, const QString& integradora) {
    QList<TItemAlmoxarifado> r;
    // The settings group has its single item and ends here; any other group number gets the
    // material items below.
    if (grupo == GrupoAlmoxarifado::Configuracoes) {
        r << TItemAlmoxarifado{QStringLiteral("Configurações"), QStringLiteral("tabConfig"), ItemAlmoxarifado::Configuracao};
        return r;
    }
    r << TItemAlmoxarifado{QStringLiteral("Compra de Material"), QStringLiteral("tabCompraVenda"), ItemAlmoxarifado::Compra};
    // Purchase and sale share a page, so the id is what separates them: Linha() gives
    // "tabCompraVenda#1" and "tabCompraVenda#2".
    if (vendeMaterial) r << TItemAlmoxarifado{QStringLiteral("Venda de Material"), QStringLiteral("tabCompraVenda"), ItemAlmoxarifado::Venda};
    // Both sides are upper-cased so that the spelling of the stored name does not matter. A farm
    // with an empty integrator keeps the adjustment.
    if (integradora.toUpper() != Integradoras::Pollenta.toUpper())
        r << TItemAlmoxarifado{QStringLiteral("Acerto de Estoque"), QStringLiteral("tabAcertoEstoque"), ItemAlmoxarifado::Acerto};
    return r;
}

QString FormularioAlmoxarifado(int item, bool consumoPelaCompra) {
    switch (item) {
    case ItemAlmoxarifado::Compra:
        // The consumption option changes the form of the purchase alone; sale and adjustment
        // ignore it.
        return consumoPelaCompra ? QStringLiteral("fmrCadCompraMaterialConsumoAuto") : QStringLiteral("fmrCadCompraMaterialIAE");
    case ItemAlmoxarifado::Venda: return QStringLiteral("fmrCadVendaMaterialIAE");
    case ItemAlmoxarifado::Acerto: return QStringLiteral("fmrAcertoEstoqueAlmoxarifado");
    default: return {};
    }
}

TConfigAlmoxarifado LeConfigAlmoxarifado(TvdConnection& conexao, const QString& cdEmpresa) {
    TConfigAlmoxarifado c;
    TvdQuery q(&conexao);
    q.SQL() << QStringLiteral("SELECT flVendeMaterial, flConsumoMaterialPelaCompra FROM emrEmpresa WHERE cdEmpresa = ") +
                   LiteralChave(cdEmpresa);
    q.Open();
    if (!q.IsEmpty()) {
        // Just "S" switches an option on. If the farm's row is missing, both stay false from the
        // struct's defaults.
        c.vendeMaterial = q.Fields(0).AsString().trimmed() == QLatin1String("S");
        c.consumoPelaCompra = q.Fields(1).AsString().trimmed() == QLatin1String("S");
    }
    q.Close();
    // The same query object serves both reads, so the list is replaced here; appending with <<
    // would leave the first SELECT in front of this one.
    q.SQL() = QStringList{QStringLiteral("SELECT percentual, flTipoCalculo FROM emrPercentualVenda WHERE flTipo = 'M' AND cdEmpresa = ") +
                          LiteralChave(cdEmpresa)};
    q.Open();
    if (!q.IsEmpty()) {
        c.temPercentual = true;
        c.percentual = q.Fields(0).AsFloat();
        // Any value but "C" means the average cost. Without an 'M' row the default (last purchase)
        // stands, and temPercentual tells the caller that it was not read from the table.
        c.ultimaCompra = q.Fields(1).AsString().trimmed() == QLatin1String("C");
    }
    return c;
}

void GravaConfigAlmoxarifado(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdUsuario,
                             const TConfigAlmoxarifado& c, bool consumoMudou) {
    TEscopoTransacao t(conexao);
    TvdQuery q(&conexao);
    const QString consumo = c.consumoPelaCompra ? QStringLiteral("S") : QStringLiteral("N");
    vdCustomSQL.SQLUpdate(q, QStringLiteral("emrEmpresa"),
                          {{QStringLiteral("flVendeMaterial"), c.vendeMaterial ? QStringLiteral("'S'") : QStringLiteral("'N'")},
                           {QStringLiteral("flConsumoMaterialPelaCompra"), TextoSQL(consumo)}},
                          {{QStringLiteral("cdEmpresa"), LiteralChave(cdEmpresa)}});
    // An update that matches no row writes nothing, so a farm without an 'M' row still has none
    // after the save, whatever c.percentual holds.
    vdCustomSQL.SQLUpdate(q, QStringLiteral("emrPercentualVenda"),
                          {{QStringLiteral("flTipoCalculo"), c.ultimaCompra ? QStringLiteral("'C'") : QStringLiteral("'U'")},
                           {QStringLiteral("percentual"), vdCustomSQL.getFormatedFloat(c.percentual)}},
                          {{QStringLiteral("flTipo"), QStringLiteral("'M'")}, {QStringLiteral("cdEmpresa"), LiteralChave(cdEmpresa)}});
    // The caller says whether the option was touched; nothing is compared with the stored value.
    // The log row takes the new value, such as "flConsumoMaterialPelaCompra=S", and is committed
    // together with the two updates.
    if (consumoMudou)
        GravaLog(conexao, cdEmpresa, QStringLiteral("flConsumoMaterialPelaCompra=") + consumo, {}, LiteralChave(cdEmpresa),
                 QStringLiteral("emrEmpresa"), QStringLiteral("fmrAlmoxarifado"), QStringLiteral("C"), cdUsuario);
    t.Commit();
}

// Answers in two steps: a farm with no lot in the situations concerned may switch the option off
// at once; otherwise the answer is the opposite of what RetornaConsumoMaterialLote finds for those
// situations.
bool PodeDesligarConsumoMaterial(TvdConnection& conexao, const QString& cdEmpresa, const QString& flSPS) {
    // The same situations in two forms: bare for RetornaConsumoMaterialLote, quoted for the IN
    // list on flSituacao. A change to one must be made in the other, or the two steps would look
    // at different lots.
    const QString situacoes = flSPS.trimmed() == QLatin1String("T") ? QStringLiteral("4,5,6") : QStringLiteral("3,4");
    const QString lista = flSPS.trimmed() == QLatin1String("T") ? QStringLiteral("'4','5','6'") : QStringLiteral("'3','4'");
    if (valorUnico(conexao, QStringLiteral("SELECT COUNT(*) FROM emrLote WHERE cdEmpresa = ") + LiteralChave(cdEmpresa) +
                                QStringLiteral(" AND flSituacao IN (") + lista + QLatin1Char(')'))
            .toInt() == 0)
        return true;
    TvdQuery q(&conexao);
    return !mrSQLFirebird.RetornaConsumoMaterialLote(q, {}, situacoes);
}

TFiltroMovMaterial LeFiltroMovMaterial(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdUsuario) {
    TvdQuery q(&conexao);
    const QString condicao = QStringLiteral(" WHERE cdEmpresa = ") + LiteralChave(cdEmpresa) + QStringLiteral(" AND cdUsuario = ") +
                             LiteralChave(cdUsuario);
    q.SQL() << QStringLiteral("SELECT * FROM emrFiltroMovMaterial") + condicao;
    q.Open();
    // Reading can write: the first read for a farm and user inserts a row with just the key and
    // the pair, in a transaction of its own, so that the later updates have a row to hit.
    if (q.IsEmpty()) {
        TEscopoTransacao t(conexao);
        const QString chave = QString::number(
            vdCustomSQL.GetMaxField(q, QStringLiteral("emrFiltroMovMaterial"), QStringLiteral("cdFiltroMovMaterial")) + 1);
        TCamposSQL campos = condicaoFiltro(cdEmpresa, cdUsuario);
        campos.prepend({QStringLiteral("cdFiltroMovMaterial"), chave});
        vdCustomSQL.SQLInsert(q, QStringLiteral("emrFiltroMovMaterial"), campos);
        t.Commit();
        // q was lent to the key lookup and the insert, so its text is set again before the new row
        // is read like an existing one.
        q.Close();
        q.SQL() = QStringList{QStringLiteral("SELECT * FROM emrFiltroMovMaterial") + condicao};
        q.Open();
    }
    TFiltroMovMaterial f;
    // With still no row to read, the caller gets a filter with nothing chosen.
    if (q.IsEmpty()) return f;
    const auto texto = [&](const char* c) {
        const TvdField v = q.FieldByName(QLatin1String(c));
        return v.IsNull() ? QString() : v.AsString().trimmed();
    };
    f.dias = texto("dias");
    // A NULL date leaves the QDate invalid, which GravaFiltroMovMaterial turns back into NULL.
    if (!q.FieldByName(QStringLiteral("dtInicial")).IsNull()) f.inicial = q.FieldByName(QStringLiteral("dtInicial")).AsDate();
    if (!q.FieldByName(QStringLiteral("dtFinal")).IsNull()) f.final = q.FieldByName(QStringLiteral("dtFinal")).AsDate();
    f.cdMaterial = texto("cdMaterial");
    f.cdEntidade = texto("cdEntidade");
    f.cdLote = texto("cdLote");
    return f;
}

// Overwrites all six filter columns, so a blank field in f erases the stored value. It does not
// insert: without the row made by LeFiltroMovMaterial nothing is saved.
void GravaFiltroMovMaterial(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdUsuario, const TFiltroMovMaterial& f) {
    TvdQuery q(&conexao);
    const auto data = [](const QDate& d) { return d.isValid() ? vdCustomSQL.getFormatedDate(d) : QStringLiteral("NULL"); };
    const bool temDias = !f.dias.trimmed().isEmpty();
    vdCustomSQL.SQLUpdate(q, QStringLiteral("emrFiltroMovMaterial"),
                          {{QStringLiteral("dtInicial"), data(f.inicial)},
                           {QStringLiteral("dtFinal"), data(f.final)},
                           {QStringLiteral("dias"), temDias ? NumeroSQL(f.dias.trimmed().toInt(), 0) : QStringLiteral("NULL")},
                           {QStringLiteral("cdEntidade"), chaveOuNulo(f.cdEntidade)},
                           {QStringLiteral("cdMaterial"), chaveOuNulo(f.cdMaterial)},
                           {QStringLiteral("cdLote"), chaveOuNulo(f.cdLote)}},
                          condicaoFiltro(cdEmpresa, cdUsuario));
}

void GravaCodigosFiltroMovMaterial(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdUsuario,
                                   const TFiltroMovMaterial& f) {
    TvdQuery q(&conexao);
    // The period columns are absent from this list on purpose of keeping what the row holds;
    // adding them would let a stale period in f overwrite it.
    vdCustomSQL.SQLUpdate(q, QStringLiteral("emrFiltroMovMaterial"),
                          {{QStringLiteral("cdEntidade"), chaveOuNulo(f.cdEntidade)},
                           {QStringLiteral("cdMaterial"), chaveOuNulo(f.cdMaterial)},
                           {QStringLiteral("cdLote"), chaveOuNulo(f.cdLote)}},
                          condicaoFiltro(cdEmpresa, cdUsuario));
}

void LimpaFiltroMovMaterial(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdUsuario) {
    // An empty filter writes NULL to the six columns. The row itself stays, so the next read need
    // not create it.
    GravaFiltroMovMaterial(conexao, cdEmpresa, cdUsuario, {});
}

// Each part is added with the separator in front, which lets any of them be missing without
// special cases; the end decides whether the first separator stays.
QString TextoFiltroAlmoxarifado(TvdConnection& conexao, const QString& textoPeriodo, const TFiltroMovMaterial& f, int item) {
    const QString separador = QStringLiteral("  -  ");
    QString partes;
    if (!f.cdMaterial.trimmed().isEmpty())
        partes += separador + Traduz(QStringLiteral("Material")) + QStringLiteral(": ") +
                  valorUnico(conexao, QStringLiteral("SELECT nmMaterial FROM emrMaterial WHERE cdMaterial = ") + LiteralChave(f.cdMaterial));
    // An adjustment has no partner, so an entity code still held in the filter is left out of its
    // caption.
    if (!f.cdEntidade.trimmed().isEmpty() && (item == ItemAlmoxarifado::Compra || item == ItemAlmoxarifado::Venda))
        partes += separador + Traduz(item == ItemAlmoxarifado::Compra ? QStringLiteral("Fornecedor") : QStringLiteral("Cliente")) +
                  QStringLiteral(": ") +
                  valorUnico(conexao, QStringLiteral("SELECT nmEntidade FROM evdEntidade WHERE cdEntidade = ") + LiteralChave(f.cdEntidade));
    if (!f.cdLote.trimmed().isEmpty()) {
        TvdQuery q(&conexao);
        mrSQLFirebird.RetornaLotesFarmacia(q, f.cdLote);
        partes += separador + Traduz(QStringLiteral("Lote")) + QStringLiteral(": ") +
                  (q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("Lote")).AsString().trimmed());
    }
    // With the period "Maio" and a material "Milho" the caption is "Maio  -  Material: Milho".
    // Without a period the first five characters, the separator, are cut and "Material: Milho"
    // remains; with no parts either, the result is empty.
    if (!textoPeriodo.isEmpty()) return textoPeriodo + partes;
    return partes.mid(separador.size());
}

QString GuardaCompraMaterial(TvdConnection& conexao, const QString& cdLancamento, const QString& cdGranja,
                             const QString& nmEntidade, bool consumoPelaCompra, bool alterar) {
    // whole texts of the message table per action, so a translation reads each whole
    QString fase;
    // Consumption already booked from the purchase refuses the action only while the farm does not
    // book it by purchase. This test comes first, so its message wins when the next one would
    // refuse too.
    if (!consumoPelaCompra && consumoDaCompra(conexao, cdLancamento, fase))
        return SubstituiParametros(alterar ? msg_eCompraMaterialConsumoAutomaticoAlterar : msg_eCompraMaterialConsumoAutomaticoExcluir, {fase});
    // A filled cdGranja refuses by itself, with no query; the partner's name goes into the
    // message.
    if (!cdGranja.trimmed().isEmpty())
        return SubstituiParametros(alterar ? msg_eCompraMaterialOutraGranjaAlterar : msg_eCompraMaterialOutraGranjaExcluir, {nmEntidade});
    return {};
}

QString GuardaVendaMaterial(TvdConnection& conexao, const QString& cdLancamento, bool alterar) {
    TvdQuery q(&conexao);
    // Looks for the purchase that was booked from this sale, together with its farm. With sale 10,
    // purchase 11 has origin 10, and a consumption of that purchase has origin 11, which is the
    // second link tested below.
    q.SQL() << QStringLiteral("SELECT L.cdLancamentoMaterial, E.nmEmpresa, E.flConsumoMaterialPelaCompra FROM emrLancamentoMaterial L")
            << QStringLiteral("INNER JOIN emrEmpresa E ON E.cdEmpresa = L.cdEmpresa")
            << QStringLiteral("WHERE L.flTipoLancamento = 'C' AND L.cdLancamentoMaterialOrigem = ") + LiteralChave(cdLancamento);
    q.Open();
    // The sale is free when no purchase came from it, or when the purchase's own farm books
    // consumption by purchase. The setting read is that farm's, not the seller's.
    if (q.IsEmpty() || q.Fields(2).AsString().trimmed() == QLatin1String("S")) return {};
    const QString compra = q.Fields(0).AsString().trimmed(), granja = q.Fields(1).AsString().trimmed();
    QString fase;
    // A purchase without consumption does not hold the sale back; otherwise the message names the
    // farm and the phase.
    if (!consumoDaCompra(conexao, compra, fase)) return {};
    return SubstituiParametros(alterar ? msg_eVendaMaterialConsumoOutraGranjaAlterar : msg_eVendaMaterialConsumoOutraGranjaExcluir, {granja, fase});
}
