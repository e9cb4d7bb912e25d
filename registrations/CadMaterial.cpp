/*
 * Checks, saves and removes a material together with its opening launch and minimum stock rows.
 * The form validates first, then inserts or alters with the same record; an alteration also takes
 * the values loaded earlier, so that the stock rows are touched just when their amounts differ.
 * The current farm comes from the application object and not from a parameter, so it must be set
 * before a save. All writes run on the caller's connection, and the material row itself is deleted
 * by the caller.
 */
#include "registrations/CadMaterial.h"

#include "core/app/vdAplicacao.h"

#include <algorithm>
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/vdCustomSQL.h"
#include "core/text/MensagensMr.h"
#include "core/text/MensagensVd.h"
#include "core/text/Traduz.h"
#include "data/herd/mrCustomSQL.h"
#include "ui/forms/CicloCadastro.h"

namespace {

// The quotes are part of the result, because the field lists take finished SQL literals.
QString sn(bool v) { return v ? QStringLiteral("'S'") : QStringLiteral("'N'"); }
QString numero(double v) { return vdCustomSQL.getFormatedFloat(v); }
QString empresa() { return LiteralChave(vdAplicacao.GetEmpresa()); }

// Shared by insert and update, so it leaves out the key, which the insert adds and the update uses
// as its condition. The phase flags are read by position and must follow the order of
// TMaterial::fases: index 0 is flReproducao and index 5 is flTerminacao.
TCamposSQL colunas(const TMaterial& m) {
    return {{QStringLiteral("nmMaterial"), TextoOuNuloSQL(m.nmMaterial)},
            {QStringLiteral("cdConta"), m.cdConta.trimmed().isEmpty() ? QStringLiteral("NULL") : LiteralChave(m.cdConta)},
            {QStringLiteral("flReproducao"), sn(m.fases[0])},
            {QStringLiteral("flMaternidade"), sn(m.fases[1])},
            {QStringLiteral("flPreCreche"), sn(m.fases[2])},
            {QStringLiteral("flCreche"), sn(m.fases[3])},
            {QStringLiteral("flRecria"), sn(m.fases[4])},
            {QStringLiteral("flTerminacao"), sn(m.fases[5])},
            {QStringLiteral("flSituacao"), m.inativo ? QStringLiteral("'I'") : QStringLiteral("'A'")}};
}

}  // namespace

// Spaces are trimmed on both sides and the database does the upper-casing on both, so " Luva " and
// "LUVA" are the same name. One row is enough to answer.
bool MaterialJaCadastrado(TvdConnection& conexao, const QString& nome, const QString& cdMaterial) {
    TvdQuery q(&conexao);
    q.SQL() << QStringLiteral("SELECT FIRST 1 cdMaterial FROM emrMaterial WHERE UPPER(TRIM(nmMaterial)) = UPPER(") +
                   TextoSQL(nome.trimmed()) + QLatin1Char(')');
    // Without this condition, saving a material under its unchanged name would find its own row
    // and be refused.
    if (!cdMaterial.trimmed().isEmpty()) q.SQL() << QStringLiteral("AND cdMaterial <> ") + LiteralChave(cdMaterial);
    q.Open();
    return !q.IsEmpty();
}

// The first failed check decides the message and the field, so the order here is the order in
// which the user sees the refusals. The empty result at the end has no message and therefore
// converts to false.
TRecusaMaterial ValidaMaterial(TvdConnection& conexao, const TMaterial& m) {
    if (MaterialJaCadastrado(conexao, m.nmMaterial, m.cdMaterial))
        return {msg_eJaCadastrado, {Traduz(QStringLiteral("Material"))}, TCampoMaterial::Nome};
    if (std::none_of(m.fases.begin(), m.fases.end(), [](bool f) { return f; })) return {msg_eVinculoFase, {}, TCampoMaterial::Fases};
    // An opening quantity needs a cost: 10 units at cost 0 are refused, while a cost of 5 with
    // quantity 0 passes.
    if (m.qtEstoqueInicial != 0 && m.vlCustoInicial == 0) return {msg_eCustoInicialZero, {}, TCampoMaterial::CustoInicial};
    return {};
}

bool MaterialEmUso(TvdConnection& conexao, const QString& cdMaterial) {
    // A record that has no key yet cannot have movements, so the database is not asked.
    if (cdMaterial.trimmed().isEmpty()) return false;
    TvdQuery q(&conexao);
    return mrSQLFirebird.RetornaLancamentosMaterialUso(q, cdMaterial);
}

QString OperacoesMaterialEmUso() {
    return QStringLiteral("(") + Traduz(QStringLiteral("Compra")) + QStringLiteral(", ") + Traduz(QStringLiteral("Venda")) +
           QStringLiteral(", ") + Traduz(QStringLiteral("Consumo")) + QStringLiteral(")");
}

// The material row goes in first, as the launch and the minimum stock row both carry its key. The
// current farm's two rows follow, and the other farms come last.
void InsereMaterial(TvdConnection& conexao, const TMaterial& m) {
    TvdQuery q(&conexao);
    const QString chave = LiteralChave(m.cdMaterial);
    TCamposSQL campos = colunas(m);
    campos.prepend({QStringLiteral("cdMaterial"), chave});
    vdCustomSQL.SQLInsert(q, QStringLiteral("emrMaterial"), campos);
    // Opening rows written by hand (seeds, conversions) may have left the generator behind.
    mrSQLFirebird.AlcancaMaiorChave(q, QStringLiteral("emrLancamentoMaterial"), QStringLiteral("cdLancamentoMaterial"));
    // The key is the highest one in the table plus one, so 41 gives 42. The number is read and
    // used in two steps, which is one reason to stay inside the caller's transaction.
    const QString lancamento = QString::number(
        vdCustomSQL.GetMaxField(q, QStringLiteral("emrLancamentoMaterial"), QStringLiteral("cdLancamentoMaterial")) + 1);
    // Type 'S' marks the opening launch, and the alteration and the exclusion find it again by
    // that letter. The current cost and the unit cost both start from the same initial cost.
    vdCustomSQL.SQLInsert(q, QStringLiteral("emrLancamentoMaterial"),
                          {{QStringLiteral("cdLancamentoMaterial"), lancamento},
                           {QStringLiteral("cdEmpresa"), empresa()},
                           {QStringLiteral("cdMaterial"), chave},
                           {QStringLiteral("dtLancamento"), vdCustomSQL.GetSQLDataMinima()},
                           {QStringLiteral("flTipoLancamento"), QStringLiteral("'S'")},
                           {QStringLiteral("qtMaterial"), numero(m.qtEstoqueInicial)},
                           {QStringLiteral("vlCustoAtual"), numero(m.vlCustoInicial)},
                           {QStringLiteral("vlUnitario"), numero(m.vlCustoInicial)}});
    vdCustomSQL.SQLInsert(q, QStringLiteral("emrEstoqueMinimoMaterial"),
                          {{QStringLiteral("cdMaterial"), chave},
                           {QStringLiteral("cdEmpresa"), empresa()},
                           {QStringLiteral("qtEstoqueMinimo"), numero(m.qtEstoqueMinimo)}});
    // These two calls receive the material's key but none of its amounts; the current farm's own
    // figures have already been written above.
    mrSQLFirebird.InsereEstoqueInicialMaterialGranjas(q, m.cdMaterial);
    mrSQLFirebird.CopiaEstoqueMinimoEmpresas(q, m.cdMaterial, QStringLiteral("cdMaterial"), QStringLiteral("emrEstoqueMinimoMaterial"));
}

// The material row is rewritten each time. The loaded values must be those of the current farm,
// since they decide whether that farm's stock rows are updated.
void AlteraMaterial(TvdConnection& conexao, const TMaterial& m, const TMaterialCarregado& c) {
    TvdQuery q(&conexao);
    const QString chave = LiteralChave(m.cdMaterial);
    vdCustomSQL.SQLUpdate(q, QStringLiteral("emrMaterial"), colunas(m), {{QStringLiteral("cdMaterial"), chave}});
    if (m.qtEstoqueMinimo != c.qtEstoqueMinimo)
        vdCustomSQL.SQLUpdate(q, QStringLiteral("emrEstoqueMinimoMaterial"),
                              {{QStringLiteral("qtEstoqueMinimo"), numero(m.qtEstoqueMinimo)}},
                              {{QStringLiteral("cdMaterial"), chave}, {QStringLiteral("cdEmpresa"), empresa()}});
    // A change in either value rewrites both, plus the unit cost. With quantity 10 and cost 5
    // loaded, saving 10 and 6 goes on, while 10 and 5 stops here.
    if (m.vlCustoInicial == c.vlCustoInicial && m.qtEstoqueInicial == c.qtEstoqueInicial) return;
    q.Close();
    // The assignment replaces the whole text of the query, which was already used for the updates
    // above; appending with << would add to what it holds.
    q.SQL() = QStringList{QStringLiteral("SELECT cdLancamentoMaterial FROM emrLancamentoMaterial WHERE cdMaterial = ") + chave +
                          QStringLiteral(" AND cdEmpresa = ") + empresa() + QStringLiteral(" AND flTipoLancamento = 'S'")};
    q.Open();
    // A farm with no opening launch for the material has nothing to update, and none is created
    // here.
    if (q.IsEmpty()) return;
    const QString lancamento = q.Fields(0).AsString().trimmed();
    // The update goes by the launch's own key, so just the row found above changes.
    vdCustomSQL.SQLUpdate(q, QStringLiteral("emrLancamentoMaterial"),
                          {{QStringLiteral("qtMaterial"), numero(m.qtEstoqueInicial)},
                           {QStringLiteral("vlCustoAtual"), numero(m.vlCustoInicial)},
                           {QStringLiteral("vlUnitario"), numero(m.vlCustoInicial)}},
                          {{QStringLiteral("cdLancamentoMaterial"), LiteralChave(lancamento)}});
}

// Neither delete names a farm, so the rows of all farms go. The first is limited to type 'S' and
// leaves other movements in place, which is why the caller asks about use beforehand.
void ExcluiLancamentosMaterial(TvdConnection& conexao, const QString& cdMaterial) {
    TvdQuery q(&conexao);
    const QString chave = LiteralChave(cdMaterial);
    vdCustomSQL.SQLDelete(q, QStringLiteral("emrLancamentoMaterial"),
                          {{QStringLiteral("cdMaterial"), chave}, {QStringLiteral("flTipoLancamento"), QStringLiteral("'S'")}});
    vdCustomSQL.SQLDelete(q, QStringLiteral("emrEstoqueMinimoMaterial"), {{QStringLiteral("cdMaterial"), chave}});
}
