/*
 * Books the pharmacy's purchases, sales and purchase-driven consumption in emrLancamentoVacina,
 * and keeps its settings, decimals and movement filter. The rows are chained by
 * cdLancamentoVacinaOrigem: a sale ('V') to another farm is the origin of a purchase ('C') on that
 * farm, and a purchase is the origin of its consumption ('U'). Saving and deleting follow this
 * chain, so the sale functions call those for the other farm's purchase inside their own
 * transaction scope. VerificaAlteraExcluiFarmacia is the check to make beforehand, as the writing
 * functions do not call it. The current farm comes from ContextoGranja, which is switched for a
 * while when the other farm's purchase is written.
 */
#include "finance/Farmacia.h"

#include "core/app/EscopoGranja.h"
#include "core/app/GlobaisGranja.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/Fases.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/Usuarios.h"
#include "core/text/MensagensMr.h"
#include "data/herd/mrCustomSQL.h"

#include <QDateTime>

namespace {
const QString kTabela = QStringLiteral("emrLancamentoVacina");
const QString kChave = QStringLiteral("cdLancamentoVacina");
const QString kOrigem = QStringLiteral("cdLancamentoVacinaOrigem");
const QString kNulo = QStringLiteral("NULL");

QString cod(const QString& c) { return TmrCustomSQL::CodigoSQL(c); }
QString codOuNulo(const QString& c) { return TmrCustomSQL::CodigoOuNulo(c.trimmed()); }
QString data(const QDate& d) { return mrSQLFirebird.getFormatedDate(d); }
QString agora() { return mrSQLFirebird.getFormatedDateTime(QDateTime::currentDateTime()); }
QString letra(const char* l) { return TextoSQL(QString::fromLatin1(l)); }

// Purchases, sales and consumption draw from this one key series, as they share the table.
QString novaChave(TvdConnection& c) {
    TvdQuery q(&c);
    return QString::number(mrSQLFirebird.GetMaxField(q, kTabela, kChave) + 1);
}

// The first column of the first row. No row and a NULL both come back as an invalid QVariant, so
// callers test isValid() and cannot tell the two apart.
QVariant valor(TvdConnection& c, const QString& sql) {
    TvdQuery q(&c);
    q.SQL() << sql;
    q.Open();
    return q.IsEmpty() || q.Fields(0).IsNull() ? QVariant() : q.Fields(0).Value();
}

// The factor from the unit bought to the unit consumed. A missing product and a NULL, zero or
// negative ratio all count as 1, so the quantity passes unchanged instead of becoming zero or
// changing sign.
double relacao(TvdConnection& c, const QString& cdVacina) {
    const QVariant r = valor(c, QStringLiteral("SELECT relacaoUnidade FROM emrVacina WHERE cdVacina = ") + cod(cdVacina));
    return r.isValid() && r.toDouble() > 0 ? r.toDouble() : 1;
}

// The key of the consumption booked from `origem` ('U' rows; empty when none).
QString consumoDe(TvdConnection& c, const QString& origem, const QString& cdEmpresa = {}) {
    // The type matters because the origin column also links a purchase to a sale: asked with a
    // sale's key and no type, this would find the other farm's 'C' row. The lowest key wins when
    // there are several.
    QString sql = QStringLiteral("SELECT FIRST 1 cdLancamentoVacina FROM emrLancamentoVacina WHERE cdLancamentoVacinaOrigem = ") +
                  cod(origem) + QStringLiteral(" AND flTipoLancamento = 'U'");
    if (!cdEmpresa.isEmpty()) sql += QStringLiteral(" AND cdEmpresa = ") + cod(cdEmpresa);
    const QVariant v = valor(c, sql + QStringLiteral(" ORDER BY cdLancamentoVacina"));
    return v.isValid() ? v.toString() : QString();
}

// The quantity is converted and negated: 3 units bought with a ratio of 10 are consumed as -30,
// while the purchase row keeps its 3. The unit value is 0. Key, origin and farm are left to
// insereConsumo, so an update with these columns leaves them alone.
TCamposSQL camposConsumo(TvdConnection& c, const QString& cdVacina, const QString& cdFase, const QString& cdLote, const QDate& d,
                         double quantidade) {
    return {{QStringLiteral("cdVacina"), cod(cdVacina)},
            {QStringLiteral("cdFase"), codOuNulo(cdFase)},
            {QStringLiteral("cdLote"), codOuNulo(cdLote)},
            {QStringLiteral("flTipoAnimal"), letra("L")},
            {QStringLiteral("dtRegistro"), agora()},
            {QStringLiteral("dtLancamento"), data(d)},
            {QStringLiteral("qtVacina"), NumeroSQL(-quantidade * relacao(c, cdVacina), 5)},
            {QStringLiteral("vlUnitario"), NumeroSQL(0, 0)},
            {QStringLiteral("flTipoLancamento"), letra("U")}};
}

// Opens no transaction of its own: both callers already hold one, so a purchase and its
// consumption are committed together.
void insereConsumo(TvdConnection& c, const QString& cdEmpresa, const QString& origem, const QString& cdVacina, const QString& cdFase,
                   const QString& cdLote, const QDate& d, double quantidade) {
    TCamposSQL campos{{kChave, novaChave(c)}, {kOrigem, cod(origem)}, {QStringLiteral("cdEmpresa"), cod(cdEmpresa)}};
    campos.append(camposConsumo(c, cdVacina, cdFase, cdLote, d, quantidade));
    TvdQuery q(&c);
    mrSQLFirebird.SQLInsert(q, kTabela, campos);
}

// A farm that is not found or has no value set counts as not consuming by purchase.
bool consumoPelaCompraGranja(TvdConnection& c, const QString& cdEmpresa) {
    return valor(c, QStringLiteral("SELECT flConsumoVacinaPelaCompra FROM emrEmpresa WHERE cdEmpresa = ") + cod(cdEmpresa))
               .toString()
               .trimmed() == QLatin1String("S");
}

QString nomeFase(const QVariant& fase) { return fase.isValid() ? RetornaNomeFase(fase.toInt()) : QString(); }
}  // namespace

// Mode 'I' inserts and any other mode updates. A blank cdLancamento draws a new key, while a given
// one is used as it is even for an insert, so a key reserved earlier can be passed in. The key
// used is returned in both cases.
QString GravaCompraVacina(TvdConnection& conexao, QChar modo, const QString& cdLancamento, const TCompraVacina& c) {
    TEscopoTransacao transacao(conexao);
    const QString empresa = ContextoGranja.cdEmpresa;
    const QString chave = cdLancamento.trimmed().isEmpty() ? novaChave(conexao) : cdLancamento.trimmed();
    // Farm and key are added only for the insert, so an alteration keeps the purchase on the farm
    // where it was booked. The quantity stays in the unit bought; only the consumption is
    // converted.
    TCamposSQL campos{{QStringLiteral("cdVacina"), cod(c.cdVacina)},
                      {QStringLiteral("cdEntidade"), codOuNulo(c.cdEntidade)},
                      {QStringLiteral("cdNota"), codOuNulo(c.cdNota)},
                      {QStringLiteral("dtRegistro"), data(QDate::currentDate())},
                      {QStringLiteral("dtLancamento"), data(c.data)},
                      {QStringLiteral("qtVacina"), NumeroSQL(c.quantidade, 5)},
                      {QStringLiteral("vlUnitario"), NumeroSQL(c.unitario, 5)},
                      {QStringLiteral("flTipoLancamento"), letra("C")}};
    TvdQuery q(&conexao);
    if (modo == QLatin1Char('I')) {
        campos.prepend({QStringLiteral("cdEmpresa"), cod(empresa)});
        campos.prepend({kChave, cod(chave)});
        mrSQLFirebird.SQLInsert(q, kTabela, campos);
        if (c.consumo) insereConsumo(conexao, empresa, chave, c.cdVacina, c.cdFase, c.cdLote, c.data, c.quantidade);
    } else {
        mrSQLFirebird.SQLUpdate(q, kTabela, campos, {{kChave, cod(chave)}});
        // With consumo off, consumption booked earlier is left as it was and would no longer match
        // the altered purchase. VerificaAlteraExcluiFarmacia returns a refusal for just that case.
        if (c.consumo) {
            // A purchase made before the farm consumed by purchase gains its consumption here.
            if (consumoDe(conexao, chave).isEmpty())
                insereConsumo(conexao, empresa, chave, c.cdVacina, c.cdFase, c.cdLote, c.data, c.quantidade);
            else
                mrSQLFirebird.SQLUpdate(q, kTabela, camposConsumo(conexao, c.cdVacina, c.cdFase, c.cdLote, c.data, c.quantidade),
                                        {{kOrigem, cod(chave)}});
        }
    }
    transacao.Commit();
    return chave;
}

void ExcluiCompraVacina(TvdConnection& conexao, const QString& cdLancamento) {
    TEscopoTransacao transacao(conexao);
    TvdQuery q(&conexao);
    // The rows that point at the purchase go first, so none is left referring to a key that is
    // gone.
    mrSQLFirebird.SQLDelete(q, kTabela, {{kOrigem, cod(cdLancamento)}});
    mrSQLFirebird.SQLDelete(q, kTabela, {{kChave, cod(cdLancamento)}});
    transacao.Commit();
}

// Writes the other side of a sale between farms: 5 sold are -5 on the seller's row and 5 on this
// one, at the same unit value. The sale's key is kept as origin, which is how
// ExcluiCompraOutraGranja finds the purchase again.
QString GravaCompraOutraGranja(TvdConnection& conexao, const QString& cdVenda, const TVendaVacina& v) {
    // Has to be read before the scope below switches the current farm, or the buyer would be
    // recorded as its own seller.
    const QString vendedora = ContextoGranja.cdEmpresa;
    const QString granja = v.cdGranja.trimmed();
    TvdQuery q(&conexao);
    q.SQL() << QStringLiteral("SELECT flSPS, flHospital, flConsumoVacinaPelaCompra FROM emrEmpresa WHERE cdEmpresa = ") + cod(granja);
    q.Open();
    // A farm that is not found gives empty settings and no consumption.
    const QString sps = q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
    const QString hospital = q.IsEmpty() ? QString() : q.Fields(1).AsString().trimmed();
    const bool consome = !q.IsEmpty() && q.Fields(2).AsString().trimmed() == QLatin1String("S");
    q.Close();
    // Declared before the transaction, so it is destroyed after it: the transaction has ended by
    // the time the seller's farm becomes current again.
    TEscopoGranja escopo;
    escopo.Troca(granja, sps);
    escopo.DefineHospital(hospital);
    escopo.DefineConsumoVacinaPelaCompra(consome);
    TEscopoTransacao transacao(conexao);
    const QString compra = novaChave(conexao);
    // cdGranja holds the seller here, whereas on the sale's row it holds the buyer. Entity and
    // note stay NULL because the other party is a farm.
    mrSQLFirebird.SQLInsert(q, kTabela,
                            {{kChave, compra},
                             {QStringLiteral("cdEmpresa"), cod(granja)},
                             {QStringLiteral("cdVacina"), cod(v.cdVacina)},
                             {QStringLiteral("cdEntidade"), kNulo},
                             {QStringLiteral("cdNota"), kNulo},
                             {QStringLiteral("cdGranja"), cod(vendedora)},
                             {QStringLiteral("dtRegistro"), data(QDate::currentDate())},
                             {QStringLiteral("dtLancamento"), data(v.data)},
                             {QStringLiteral("qtVacina"), NumeroSQL(v.quantidade, 5)},
                             {QStringLiteral("vlUnitario"), NumeroSQL(v.unitario, 5)},
                             {QStringLiteral("flTipoLancamento"), letra("C")},
                             {kOrigem, cod(cdVenda)}});
    // The buyer's setting decides, not the seller's, and without a phase on the sale no
    // consumption is booked. Its origin is the new purchase, not the sale, so that it can later be
    // altered and deleted like that of an ordinary purchase.
    if (consome && !v.cdFase.trimmed().isEmpty())
        insereConsumo(conexao, granja, compra, v.cdVacina, v.cdFase, v.cdLote, v.data, v.quantidade);
    transacao.Commit();
    return compra;
}

void ExcluiCompraOutraGranja(TvdConnection& conexao, const QString& cdVenda, const QString& cdGranja) {
    // A sale without a buying farm has no purchase on the other side.
    if (cdGranja.trimmed().isEmpty()) return;
    TEscopoTransacao transacao(conexao);
    // The purchase is looked up by the sale's key, because the sale's row does not store the key
    // of its counterpart.
    const QVariant compra = valor(conexao, QStringLiteral("SELECT FIRST 1 cdLancamentoVacina FROM emrLancamentoVacina WHERE "
                                                          "cdLancamentoVacinaOrigem = ") +
                                               cod(cdVenda) + QStringLiteral(" AND flTipoLancamento = 'C'"));
    if (!compra.isValid()) return;
    const QString x = compra.toString();
    TvdQuery q(&conexao);
    // The consumption goes before the purchase it hangs on. Farm and type are conditions too, so
    // if cdGranja is not the farm that holds the purchase, neither statement deletes anything.
    mrSQLFirebird.SQLDelete(q, kTabela, {{kOrigem, cod(x)}, {QStringLiteral("cdEmpresa"), cod(cdGranja)}, {QStringLiteral("flTipoLancamento"), letra("U")}});
    mrSQLFirebird.SQLDelete(q, kTabela, {{kChave, cod(x)}, {QStringLiteral("cdEmpresa"), cod(cdGranja)}, {QStringLiteral("flTipoLancamento"), letra("C")}});
    transacao.Commit();
}

// The sale is stored with a negative quantity. A filled cdGranja takes precedence over entity and
// note, which are then saved as NULL even if v carries them. cdGranjaAnterior is the buying farm
// before the alteration and is used only when updating.
QString GravaVendaVacina(TvdConnection& conexao, QChar modo, const QString& cdLancamento, const TVendaVacina& v,
                         const QString& cdGranjaAnterior) {
    TEscopoTransacao transacao(conexao);
    const bool paraGranja = !v.cdGranja.trimmed().isEmpty();
    const QString chave = cdLancamento.trimmed().isEmpty() ? novaChave(conexao) : cdLancamento.trimmed();
    TCamposSQL campos{{QStringLiteral("cdVacina"), cod(v.cdVacina)},
                      {QStringLiteral("cdEntidade"), paraGranja ? kNulo : codOuNulo(v.cdEntidade)},
                      {QStringLiteral("cdNota"), paraGranja ? kNulo : codOuNulo(v.cdNota)},
                      {QStringLiteral("cdGranja"), codOuNulo(v.cdGranja)},
                      {QStringLiteral("dtRegistro"), data(QDate::currentDate())},
                      {QStringLiteral("dtLancamento"), data(v.data)},
                      {QStringLiteral("qtVacina"), NumeroSQL(-v.quantidade, 5)},
                      {QStringLiteral("vlUnitario"), NumeroSQL(v.unitario, 5)},
                      {QStringLiteral("flTipoLancamento"), letra("V")}};
    TvdQuery q(&conexao);
    if (modo == QLatin1Char('I')) {
        campos.prepend({QStringLiteral("cdEmpresa"), cod(ContextoGranja.cdEmpresa)});
        campos.prepend({kChave, cod(chave)});
        mrSQLFirebird.SQLInsert(q, kTabela, campos);
    } else {
        mrSQLFirebird.SQLUpdate(q, kTabela, campos, {{kChave, cod(chave)}});
        // The old counterpart is removed and, if there is still a buying farm, written anew rather
        // than updated, since the farm itself may have changed. A sale moved from farm 3 to farm 4
        // loses its purchase on 3 and gains one on 4; moved to an entity, it only loses it. The
        // purchase therefore gets a new key at each alteration.
        ExcluiCompraOutraGranja(conexao, chave, cdGranjaAnterior);
    }
    if (paraGranja) GravaCompraOutraGranja(conexao, chave, v);
    transacao.Commit();
    return chave;
}

void ExcluiVendaVacina(TvdConnection& conexao, const QString& cdLancamento, const QString& cdGranja) {
    TEscopoTransacao transacao(conexao);
    // The buyer's purchase and its consumption go first, so no purchase is left pointing at a
    // deleted sale. With a blank cdGranja this step does nothing.
    ExcluiCompraOutraGranja(conexao, cdLancamento, cdGranja);
    TvdQuery q(&conexao);
    mrSQLFirebird.SQLDelete(q, kTabela, {{kChave, cod(cdLancamento)}});
    transacao.Commit();
}

// An empty result means no objection. Item 1 is a purchase and item 2 a sale; other items are not
// checked. Operation 'E' picks the texts for deleting, any other the texts for altering. The
// second member of a refusal holds the values for the text, such as the phase or the farm's name.
TRecusaFarmacia VerificaAlteraExcluiFarmacia(TvdConnection& conexao, int item, QChar op, const QString& cdLancamento,
                                             bool consumoPelaCompra) {
    const bool excluir = op == QLatin1Char('E');
    TvdQuery q(&conexao);
    // The outer joins keep the row when it has no other farm or its product is gone, so an empty
    // result can only mean that the movement itself does not exist.
    q.SQL() << QStringLiteral("SELECT L.cdGranja, V.flTipo, E.nmEmpresa FROM emrLancamentoVacina L")
            << QStringLiteral("LEFT JOIN emrVacina V ON V.cdVacina = L.cdVacina")
            << QStringLiteral("LEFT JOIN emrEmpresa E ON E.cdEmpresa = L.cdGranja")
            << QStringLiteral("WHERE L.cdLancamentoVacina = ") + cod(cdLancamento);
    q.Open();
    if (q.IsEmpty()) return {};
    const bool temGranja = !q.Fields(0).IsNull();
    // Everything but 'M' counts as a vaccine, a missing product included.
    const bool vacina = q.Fields(1).AsString().trimmed() != QLatin1String("M");
    const QString granja = q.Fields(2).AsString().trimmed();
    q.Close();
    // Each case is one whole text of the message table (so a translation reads it whole), chosen by product and action.
    const auto escolhe = [vacina, excluir](const QString& vacinaAlterar, const QString& vacinaExcluir, const QString& medicamentoAlterar,
                                           const QString& medicamentoExcluir) {
        return vacina ? (excluir ? vacinaExcluir : vacinaAlterar) : (excluir ? medicamentoExcluir : medicamentoAlterar);
    };
    if (item == 1) {
        // A farm that consumes by purchase has its consumption rewritten or deleted along with the
        // purchase, so there is nothing to object to. Otherwise a consumption left from the time
        // when it did so stands in the way.
        if (!consumoPelaCompra) {
            q.SQL().clear();
            q.SQL() << QStringLiteral("SELECT FIRST 1 cdFase FROM emrLancamentoVacina WHERE cdLancamentoVacinaOrigem = ") + cod(cdLancamento);
            q.Open();
            if (!q.IsEmpty()) {
                const QString fase = nomeFase(q.Fields(0).IsNull() ? QVariant() : q.Fields(0).Value());
                return {escolhe(msg_eCompraVacinaConsumoAutomaticoAlterar, msg_eCompraVacinaConsumoAutomaticoExcluir,
                                msg_eCompraMedicamentoConsumoAutomaticoAlterar, msg_eCompraMedicamentoConsumoAutomaticoExcluir),
                        {fase}};
            }
        }
        // With a selling farm on it, the purchase is the counterpart of that farm's sale.
        // GravaVendaVacina deletes and rewrites it, so a change made here would be lost the next
        // time the sale is altered.
        if (temGranja)
            return {escolhe(msg_eCompraVacinaOutraGranjaAlterar, msg_eCompraVacinaOutraGranjaExcluir, msg_eCompraMedicamentoOutraGranjaAlterar,
                            msg_eCompraMedicamentoOutraGranjaExcluir),
                    {granja}};
        return {};
    }
    if (item != 2) return {};
    // For a sale, the purchase booked from it is looked up first. A sale to an entity has none and
    // passes.
    q.SQL().clear();
    q.SQL() << QStringLiteral("SELECT FIRST 1 L.cdLancamentoVacina, E.nmEmpresa, E.flConsumoVacinaPelaCompra FROM emrLancamentoVacina L")
            << QStringLiteral("INNER JOIN emrEmpresa E ON E.cdEmpresa = L.cdEmpresa")
            << QStringLiteral("WHERE L.cdLancamentoVacinaOrigem = ") + cod(cdLancamento) + QStringLiteral(" AND L.flTipoLancamento = 'C'");
    q.Open();
    if (q.IsEmpty()) return {};
    const QString compra = q.Fields(0).AsString();
    const QString compradora = q.Fields(1).AsString().trimmed();
    const bool consome = q.Fields(2).AsString().trimmed() == QLatin1String("S");
    q.Close();
    // The same rule as for purchases, but judged by the buyer's setting: when that farm consumes
    // by purchase, rewriting the counterpart takes care of the consumption as well.
    if (consome) return {};
    q.SQL().clear();
    // The second step of the chain, from the purchase to its consumption. The refusal names both
    // the buying farm and the phase where the product was consumed.
    q.SQL() << QStringLiteral("SELECT FIRST 1 cdFase FROM emrLancamentoVacina WHERE cdLancamentoVacinaOrigem = ") + cod(compra);
    q.Open();
    if (q.IsEmpty()) return {};
    const QString fase = nomeFase(q.Fields(0).IsNull() ? QVariant() : q.Fields(0).Value());
    // Both texts ask to alter: so they read.
    return {escolhe(msg_eVendaVacinaConsumoOutraGranjaAlterar, msg_eVendaVacinaConsumoOutraGranjaExcluir,
                    msg_eVendaMedicamentoConsumoOutraGranjaAlterar, msg_eVendaMedicamentoConsumoOutraGranjaExcluir),
            {compradora, fase}};
}

// The codes come already quoted, ready for an SQL list. Case and blanks in flSPS do not matter,
// and anything other than "T", an empty value included, takes the second list.
QString SituacoesConsumoVacina(const QString& flSPS) {
    return flSPS.trimmed().toUpper() == QLatin1String("T") ? QStringLiteral("'4','5','6'") : QStringLiteral("'3','4'");
}

bool ConsumoPelaCompraEmUso(TvdConnection& conexao, const QString& flSPS) {
    TvdQuery q(&conexao);
    return mrSQLFirebird.RetornaConsumoVacinaLote(q, {}, SituacoesConsumoVacina(flSPS));
}

// What is not found keeps the defaults of TConfigFarmacia. temPercentual tells a farm without a
// percentage row from one whose percentage is 0.
TConfigFarmacia LeConfigFarmacia(TvdConnection& conexao, const QString& cdEmpresa) {
    TConfigFarmacia c;
    TvdQuery q(&conexao);
    q.SQL() << QStringLiteral("SELECT flVendeVacinaMedicamento, flConsumoVacinaPelaCompra FROM emrEmpresa WHERE cdEmpresa = ") + cod(cdEmpresa);
    q.Open();
    if (!q.IsEmpty()) {
        c.vende = q.Fields(0).AsString().trimmed() == QLatin1String("S");
        c.consumoPelaCompra = q.Fields(1).AsString().trimmed() == QLatin1String("S");
    }
    q.Close();
    q.SQL().clear();
    q.SQL() << QStringLiteral("SELECT flTipoCalculo, percentual FROM emrPercentualVenda WHERE flTipo = 'V' AND cdEmpresa = ") + cod(cdEmpresa);
    q.Open();
    if (!q.IsEmpty()) {
        c.temPercentual = true;
        c.ultimaCompra = q.Fields(0).AsString().trimmed() == QLatin1String("C");
        c.percentual = q.Fields(1).AsFloat();
    }
    return c;
}

void GravaConfigFarmacia(TvdConnection& conexao, const QString& cdEmpresa, const TConfigFarmacia& c, bool logConsumo,
                         const QString& form, const QString& cdUsuario) {
    ContextoGranja.DefineFlag(QStringLiteral("flvendevacinamedicamento"), c.vende ? QStringLiteral("S") : QStringLiteral("N"));
    // The context holds this setting twice, as a member and as a named flag, so both have to
    // change together or readers of one would disagree with readers of the other.
    ContextoGranja.flConsumoVacinaPelaCompra = c.consumoPelaCompra;
    ContextoGranja.DefineFlag(QStringLiteral("flconsumovacinapelacompra"), c.consumoPelaCompra ? QStringLiteral("S") : QStringLiteral("N"));
    TEscopoTransacao transacao(conexao);
    TvdQuery q(&conexao);
    mrSQLFirebird.SQLUpdate(q, QStringLiteral("emrEmpresa"),
                            {{QStringLiteral("flVendeVacinaMedicamento"), letra(c.vende ? "S" : "N")},
                             {QStringLiteral("flConsumoVacinaPelaCompra"), letra(c.consumoPelaCompra ? "S" : "N")}},
                            {{QStringLiteral("cdEmpresa"), cod(cdEmpresa)}});
    // 'V' picks the same row that LeConfigFarmacia reads. 'C' stands for ultimaCompra, and 'U' is
    // written when it is off.
    mrSQLFirebird.SQLUpdate(q, QStringLiteral("emrPercentualVenda"),
                            {{QStringLiteral("flTipoCalculo"), letra(c.ultimaCompra ? "C" : "U")},
                             {QStringLiteral("percentual"), NumeroSQL(c.percentual, 5)}},
                            {{QStringLiteral("flTipo"), letra("V")}, {QStringLiteral("cdEmpresa"), cod(cdEmpresa)}});
    // The log entry is written before the commit, within the same transaction scope as the setting
    // it records.
    if (logConsumo)
        GravaLog(conexao, cdEmpresa, QStringLiteral("flConsumoVacinaPelaCompra=") + (c.consumoPelaCompra ? QStringLiteral("S") : QStringLiteral("N")),
                 {}, cdEmpresa, QStringLiteral("emrEmpresa"), form, QStringLiteral("C"), cdUsuario);
    transacao.Commit();
}

void GravaCasasDecimaisUnidade(TvdConnection& conexao, const QString& nmUnidade, const QString& coluna, int casas) {
    static const QStringList colunas{QStringLiteral("nuCasasDecimaisQuantidadeCompra"), QStringLiteral("nuCasasDecimaisValorCompra"),
                                     QStringLiteral("nuCasasDecimaisQuantidadeVenda"), QStringLiteral("nuCasasDecimaisValorVenda")};
    // coluna goes into the statement as a column name, which cannot be given as a literal, so only
    // the four names listed are accepted. Any other name, or a blank unit, returns without
    // writing.
    if (!colunas.contains(coluna) || nmUnidade.trimmed().isEmpty()) return;
    TEscopoTransacao transacao(conexao);
    // Units are named as typed on each product: "Frasco" and "frasco" are one unit.
    conexao.Executa(QStringLiteral("UPDATE emrUnidade SET ") + coluna + QStringLiteral(" = ") + NumeroSQL(casas, 0) +
                    QStringLiteral(" WHERE UPPER(TRIM(nmUnidade)) = ") + TextoSQL(nmUnidade.trimmed().toUpper()));
    transacao.Commit();
}

void GravaCasasDecimaisCompraVacina(TvdConnection& conexao, int quantidade, int valor) {
    TEscopoTransacao transacao(conexao);
    // There is no condition, so the decimals apply to every row of emrConfig and not to one farm.
    conexao.Executa(QStringLiteral("UPDATE emrConfig SET nuCasasDecQtCompraVacina = ") + NumeroSQL(quantidade, 0) +
                    QStringLiteral(", nuCasasDecVlCompraVacina = ") + NumeroSQL(valor, 0));
    transacao.Commit();
    // Set after the commit, so the context takes the new decimals only once they have been
    // written.
    ContextoGranja.nuCasasDecQtCompraVacina = quantidade;
    ContextoGranja.nuCasasDecVlCompraVacina = valor;
}

// Returns the key of the filter row of this user on this farm, making the row with only its keys
// filled when there is none. LimpaFiltroMovVacina and GravaCodigosFiltroMovVacina only update, so
// this has to have run before them.
QString GaranteFiltroMovVacina(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdUsuario) {
    const QString onde = QStringLiteral(" WHERE cdEmpresa = ") + cod(cdEmpresa) + QStringLiteral(" AND cdUsuario = ") + cod(cdUsuario);
    TEscopoTransacao transacao(conexao);
    // WITH LOCK makes Firebird hold an existing row against changes by other transactions until
    // this one ends.
    QVariant v = valor(conexao, QStringLiteral("SELECT cdFiltroMovVacina FROM emrFiltroMovVacina") + onde + QStringLiteral(" WITH LOCK"));
    if (!v.isValid()) {
        TvdQuery q(&conexao);
        const QString chave = QString::number(mrSQLFirebird.GetMaxField(q, QStringLiteral("emrFiltroMovVacina"), QStringLiteral("cdFiltroMovVacina")) + 1);
        mrSQLFirebird.SQLInsert(q, QStringLiteral("emrFiltroMovVacina"),
                                {{QStringLiteral("cdFiltroMovVacina"), chave}, {QStringLiteral("cdEmpresa"), cod(cdEmpresa)},
                                 {QStringLiteral("cdUsuario"), cod(cdUsuario)}});
        v = chave;
    }
    transacao.Commit();
    return v.toString();
}

// Empties the criteria but keeps the row, so its key stays valid.
void LimpaFiltroMovVacina(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdUsuario) {
    TEscopoTransacao transacao(conexao);
    TvdQuery q(&conexao);
    mrSQLFirebird.SQLUpdate(q, QStringLiteral("emrFiltroMovVacina"),
                            {{QStringLiteral("dtInicial"), kNulo}, {QStringLiteral("dtFinal"), kNulo}, {QStringLiteral("dias"), kNulo},
                             {QStringLiteral("cdEntidade"), kNulo}, {QStringLiteral("cdVacina"), kNulo}, {QStringLiteral("cdLote"), kNulo}},
                            {{QStringLiteral("cdUsuario"), cod(cdUsuario)}, {QStringLiteral("cdEmpresa"), cod(cdEmpresa)}});
    transacao.Commit();
}

// Saves only the three codes and leaves the period and dias as they were. A blank code is saved as
// NULL, which clears that criterion.
void GravaCodigosFiltroMovVacina(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdUsuario, const QString& cdVacina,
                                 const QString& cdEntidade, const QString& cdLote) {
    TEscopoTransacao transacao(conexao);
    TvdQuery q(&conexao);
    mrSQLFirebird.SQLUpdate(q, QStringLiteral("emrFiltroMovVacina"),
                            {{QStringLiteral("cdVacina"), codOuNulo(cdVacina)}, {QStringLiteral("cdEntidade"), codOuNulo(cdEntidade)},
                             {QStringLiteral("cdLote"), codOuNulo(cdLote)}},
                            {{QStringLiteral("cdUsuario"), cod(cdUsuario)}, {QStringLiteral("cdEmpresa"), cod(cdEmpresa)}});
    transacao.Commit();
}

// A blank or unknown code returns the defaults, so callers have to look at existe. The unit is
// joined by name, ignoring case and outer blanks. As it is an outer join, a product whose unit is
// not registered is still found, only without decimals.
TProdutoFarmacia LeProdutoFarmacia(TvdConnection& conexao, const QString& cdVacina) {
    TProdutoFarmacia p;
    if (cdVacina.trimmed().isEmpty()) return p;
    TvdQuery q(&conexao);
    q.SQL() << QStringLiteral("SELECT V.unidadeCompra, V.relacaoUnidade, V.flTipo, U.nuCasasDecimaisQuantidadeCompra,")
            << QStringLiteral("U.nuCasasDecimaisValorCompra, U.nuCasasDecimaisQuantidadeVenda, U.nuCasasDecimaisValorVenda")
            << QStringLiteral("FROM emrVacina V LEFT JOIN emrUnidade U ON UPPER(TRIM(U.nmUnidade)) = UPPER(TRIM(V.unidadeCompra))")
            << QStringLiteral("WHERE V.cdVacina = ") + cod(cdVacina);
    q.Open();
    if (q.IsEmpty()) return p;
    p.existe = true;
    p.unidadeCompra = q.Fields(0).AsString().trimmed();
    // The same rule as in relacao(): a NULL, zero or negative ratio is not taken over and the
    // default stays.
    if (!q.Fields(1).IsNull() && q.Fields(1).AsFloat() > 0) p.relacaoUnidade = q.Fields(1).AsFloat();
    p.tipo = q.Fields(2).AsString().trimmed() == QLatin1String("M") ? QLatin1Char('M') : QLatin1Char('V');
    // -1 means that no number of decimals is set, which keeps it apart from a real 0.
    const auto casas = [&](int i) { return q.Fields(i).IsNull() ? -1 : q.Fields(i).AsInteger(); };
    p.casasQtCompra = casas(3);
    p.casasVlCompra = casas(4);
    p.casasQtVenda = casas(5);
    p.casasVlVenda = casas(6);
    return p;
}

// A blank farm gives "-1" here; there is no falling back to the current farm as in
// FasesMaterialGranja.
QString FasesProdutoGranja(TvdConnection& conexao, const QString& cdVacina, const QString& cdEmpresa) {
    if (cdVacina.trimmed().isEmpty() || cdEmpresa.trimmed().isEmpty()) return QStringLiteral("-1");
    TvdQuery q(&conexao);
    q.SQL() << QStringLiteral("SELECT flReproducao, flMaternidade, flPreCreche, flCreche, flRecria, flTerminacao FROM emrVacina WHERE cdVacina = ") +
                   cod(cdVacina);
    q.Open();
    if (q.IsEmpty()) return QStringLiteral("-1");
    // Filled by position, so the SELECT has to keep the member order of TFlagsFases.
    TFlagsFases f{q.Fields(0).AsString().trimmed(), q.Fields(1).AsString().trimmed(), q.Fields(2).AsString().trimmed(),
                  q.Fields(3).AsString().trimmed(), q.Fields(4).AsString().trimmed(), q.Fields(5).AsString().trimmed()};
    // Skipping empty parts turns an empty answer into an empty list, which ends as "-1" below.
    // "3,7" is returned whole, while "7" alone becomes "-1".
    QStringList fases = RetornaFasesEmpresa(conexao, f, cdEmpresa.toInt()).split(QLatin1Char(','), Qt::SkipEmptyParts);
    // The declassified piglets' phase comes with the farm's list, not with the product: alone
    // it is no phase the product is used in.
    if (fases.size() == 1 && fases.first().trimmed() == QLatin1String("7")) return QStringLiteral("-1");
    return fases.isEmpty() ? QStringLiteral("-1") : fases.join(QLatin1Char(','));
}

// Three rows in emrEmpresa give true; two still give false.
bool HaOutrasGranjas(TvdConnection& conexao) {
    return valor(conexao, QStringLiteral("SELECT COUNT(*) FROM emrEmpresa")).toInt() > 2;
}
