/*
 * Writes material purchases and the consumption booked from them into emrLancamentoMaterial, and
 * answers the phase and lot questions that go with them. Both kinds of row share the table: a
 * consumption row holds its purchase's key in cdLancamentoMaterialOrigem, so the purchase is
 * inserted first and its returned key is passed on. One column list per kind serves insert and
 * update alike, and the inserts add the key, the farm and whatever else an update must not change.
 * Nothing here opens a transaction, so purchase and consumption stand or fall together only if the
 * caller spans both calls.
 */
#include "finance/CompraMaterial.h"

#include "core/app/EscopoGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/Fases.h"
#include "core/herd/LotesFase.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/vdCustomSQL.h"
#include "data/herd/mrCustomSQL.h"
#include "ui/forms/CicloCadastro.h"

namespace {

const QString kTabela = QStringLiteral("emrLancamentoMaterial");
const QString kChave = QStringLiteral("cdLancamentoMaterial");

QString chaveOuNulo(const QString& v) { return v.trimmed().isEmpty() ? QStringLiteral("NULL") : LiteralChave(v); }
QString numero(double v) { return vdCustomSQL.getFormatedFloat(v); }
QString data(const QDate& d) { return d.isValid() ? vdCustomSQL.getFormatedDate(d) : QStringLiteral("NULL"); }

QString proximaChave(TvdQuery& q) {
    // Rows written by hand (seeds, conversions) may have left the generator behind.
    mrSQLFirebird.AlcancaMaiorChave(q, kTabela, kChave);
    // The key is one above the value returned: 41 gives "42". It is plain digits, so the inserts
    // use it in the SQL as it is.
    return QString::number(vdCustomSQL.GetMaxField(q, kTabela, kChave) + 1);
}

// An unknown material, a NULL account and a blank one all give an empty string, which
// colunasConsumo writes as NULL. A blank cdMaterial compares with NULL and so finds no row.
QString contaMaterial(TvdConnection& conexao, const QString& cdMaterial) {
    TvdQuery q(&conexao);
    q.SQL() << QStringLiteral("SELECT cdConta FROM emrMaterial WHERE cdMaterial = ") + chaveOuNulo(cdMaterial);
    q.Open();
    return q.IsEmpty() || q.Fields(0).IsNull() ? QString() : q.Fields(0).AsString().trimmed();
}

// The key and the farm are left out, so an update cannot move a purchase to another farm.
// dtRegistro is today's date, renewed by each alteration, while dtLancamento is the date of the
// purchase itself.
TCamposSQL colunasCompra(const TCompraMaterial& c) {
    return {{QStringLiteral("cdMaterial"), chaveOuNulo(c.cdMaterial)},
            {QStringLiteral("cdEntidade"), chaveOuNulo(c.cdEntidade)},
            {QStringLiteral("cdNota"), chaveOuNulo(c.cdNota)},
            {QStringLiteral("dtRegistro"), data(QDate::currentDate())},
            {QStringLiteral("dtLancamento"), data(c.data)},
            {QStringLiteral("qtMaterial"), numero(c.quantidade)},
            {QStringLiteral("vlUnitario"), numero(c.unitario)},
            {QStringLiteral("flTipoLancamento"), QStringLiteral("'C'")}};
}

// The quantity is the purchase's with the sign turned: 12.5 bought gives -12.5 consumed, and zero
// or less gives NULL. Type, origin and farm are missing here because only the insert sets them.
TCamposSQL colunasConsumo(TvdConnection& conexao, const TCompraMaterial& c, const TConsumoCompraMaterial& consumo) {
    return {{QStringLiteral("cdFase"), chaveOuNulo(consumo.cdFase)},
            {QStringLiteral("cdLote"), chaveOuNulo(consumo.cdLote)},
            {QStringLiteral("cdMaterial"), chaveOuNulo(c.cdMaterial)},
            {QStringLiteral("dtRegistro"), vdCustomSQL.getFormatedDateTime(QDateTime::currentDateTime())},
            {QStringLiteral("dtLancamento"), data(c.data)},
            {QStringLiteral("qtMaterial"), c.quantidade > 0 ? numero(-c.quantidade) : QStringLiteral("NULL")},
            {QStringLiteral("vlUnitario"), QStringLiteral("0")},
            {QStringLiteral("cdConta"), chaveOuNulo(contaMaterial(conexao, c.cdMaterial))}};
}

}  // namespace

QString NovaChaveLancamentoMaterial(TvdConnection& conexao) {
    TvdQuery q(&conexao);
    return proximaChave(q);
}

QString ContaMaterial(TvdConnection& conexao, const QString& cdMaterial) { return contaMaterial(conexao, cdMaterial); }

QString InsereCompraMaterial(TvdConnection& conexao, const TCompraMaterial& c) {
    TvdQuery q(&conexao);
    const QString chave = proximaChave(q);
    TCamposSQL campos = colunasCompra(c);
    campos.prepend({QStringLiteral("cdEmpresa"), LiteralChave(vdAplicacao.GetEmpresa())});
    campos.prepend({kChave, chave});
    vdCustomSQL.SQLInsert(q, kTabela, campos);
    return chave;
}

void AlteraCompraMaterial(TvdConnection& conexao, const QString& chave, const TCompraMaterial& c) {
    TvdQuery q(&conexao);
    vdCustomSQL.SQLUpdate(q, kTabela, colunasCompra(c), {{kChave, LiteralChave(chave)}});
}

// The date, material and quantity are taken from c and not read back from the purchase row, so c
// must hold the same values that were saved under chaveCompra.
QString InsereConsumoCompraMaterial(TvdConnection& conexao, const QString& chaveCompra, const TCompraMaterial& c,
                                    const TConsumoCompraMaterial& consumo) {
    TvdQuery q(&conexao);
    const QString chave = proximaChave(q);
    TCamposSQL campos = colunasConsumo(conexao, c, consumo);
    campos.prepend({QStringLiteral("flTipoLancamento"), QStringLiteral("'U'")});
    campos.prepend({QStringLiteral("cdLancamentoMaterialOrigem"), LiteralChave(chaveCompra)});
    campos.prepend({QStringLiteral("cdEmpresa"), LiteralChave(vdAplicacao.GetEmpresa())});
    campos.prepend({kChave, chave});
    vdCustomSQL.SQLInsert(q, kTabela, campos);
    return chave;
}

void AlteraConsumoCompraMaterial(TvdConnection& conexao, const QString& chaveCompra, const TCompraMaterial& c,
                                 const TConsumoCompraMaterial& consumo) {
    TvdQuery q(&conexao);
    q.SQL() << QStringLiteral("SELECT FIRST 1 cdLancamentoMaterial FROM emrLancamentoMaterial WHERE cdLancamentoMaterialOrigem = ") +
                   LiteralChave(chaveCompra);
    q.Open();
    if (q.IsEmpty()) {
        InsereConsumoCompraMaterial(conexao, chaveCompra, c, consumo);
        return;
    }
    q.Close();
    // The condition is the origin rather than the key found above, so it reaches every row booked
    // from this purchase.
    vdCustomSQL.SQLUpdate(q, kTabela, colunasConsumo(conexao, c, consumo),
                          {{QStringLiteral("cdLancamentoMaterialOrigem"), LiteralChave(chaveCompra)}});
}

// The purchase row itself is not touched, and a purchase without consumption simply deletes
// nothing.
void ExcluiConsumoCompraMaterial(TvdConnection& conexao, const QString& chaveCompra) {
    TvdQuery q(&conexao);
    vdCustomSQL.SQLDelete(q, kTabela, {{QStringLiteral("cdLancamentoMaterialOrigem"), LiteralChave(chaveCompra)}});
}

QString FasesMaterialGranja(TvdConnection& conexao, const QString& cdMaterial, const QString& cdEmpresa) {
    if (cdMaterial.trimmed().isEmpty()) return QStringLiteral("-1");
    TvdQuery q(&conexao);
    q.SQL() << QStringLiteral("SELECT flReproducao, flMaternidade, flPreCreche, flCreche, flRecria, flTerminacao FROM emrMaterial "
                              "WHERE cdMaterial = ") +
                   LiteralChave(cdMaterial);
    q.Open();
    if (q.IsEmpty()) return QStringLiteral("-1");
    // The flags are read by position, so the order of the SELECT and the order of the members of
    // TFlagsFases have to stay in step.
    const auto f = [&](int i) { return q.Fields(i).AsString().trimmed(); };
    const TFlagsFases material{f(0), f(1), f(2), f(3), f(4), f(5)};
    const QString empresa = cdEmpresa.trimmed().isEmpty() ? vdAplicacao.GetEmpresa() : cdEmpresa.trimmed();
    const QString fases = RetornaFasesEmpresa(conexao, material, empresa.toInt());
    // The declassified piglets' phase comes with the farm's list, not with the material: alone
    // it is no phase the material is used in (as for the pharmacy's products).
    return fases.trimmed() == QLatin1String("7") ? QStringLiteral("-1") : fases;
}

// Text that is no number gives false. " 4 " passes after trimming, "7" does not.
bool FaseComLote(const QString& cdFase) {
    bool ok = false;
    const int fase = cdFase.trimmed().toInt(&ok);
    return ok && fase >= 3 && fase <= 6;
}

QStringList SQLLotesFaseOutraGranja(TvdConnection& conexao, const QString& cdGranja, const QString& cdFase) {
    TvdQuery q(&conexao);
    q.SQL() << QStringLiteral("SELECT flSPS FROM emrEmpresa WHERE cdEmpresa = ") + TmrCustomSQL::CodigoSQL(cdGranja);
    q.Open();
    // The farm's flSPS is read before the switch, and the scope has to live until the SQL is
    // built, since the lot query is made for whichever farm is current. The result is the text of
    // the query, not its rows.
    TEscopoGranja escopo;
    escopo.Troca(cdGranja, q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed());
    QStringList sql;
    const QStringList situacoes = SituacoesLotesFase(cdFase.trimmed().toInt());
    mrSQLFirebird.RetornaDataNascimentoLote(sql, {}, {}, situacoes.join(QLatin1Char(',')), {}, true, 0);
    return sql;
}

// qBound pulls the value into range, so 1 is saved as 2 and 7 as 5. The empty condition list
// leaves the update unrestricted.
void GravaCasasDecimaisCompraMaterial(TvdConnection& conexao, int casas) {
    TvdQuery q(&conexao);
    vdCustomSQL.SQLUpdate(q, QStringLiteral("emrConfig"), {{QStringLiteral("nuCasasDecVlCompraMaterial"), QString::number(qBound(2, casas, 5))}},
                          {});
}
