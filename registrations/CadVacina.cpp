/*
 * Reads, checks and writes the vaccines and medicines of emrVacina together with their opening
 * stock and minimum stock. InsereVacina and AlteraVacina both build the main row with colunas; the
 * opening stock is the emrLancamentoVacina row with flTipoLancamento 'S', and the minimum lies in
 * emrEstoqueMinimoVacina. The writers do not validate, so ValidaEstoqueVacina has to be asked
 * before them, with an in-use flag such as VacinaEmUso gives. They open no transaction either: one
 * save spans several statements, which stand or fall together only inside a transaction held by
 * the caller.
 */
#include "registrations/CadVacina.h"
#include "core/sql/RotuloSQL.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/vdCustomSQL.h"
#include "core/text/MensagensMr.h"
#include "core/text/MensagensVd.h"
#include "core/text/Traduz.h"
#include "core/util/Numeros.h"
#include "data/herd/mrCustomSQL.h"
#include "ui/forms/CicloCadastro.h"

namespace {

QString sn(bool v) { return v ? QStringLiteral("'S'") : QStringLiteral("'N'"); }
QString numero(double v) { return vdCustomSQL.getFormatedFloat(v); }
// The farm is the application's current one at the moment of the write; TVacina is not asked for
// it.
QString empresa() { return LiteralChave(vdAplicacao.GetEmpresa()); }

// The fifteen columns besides the key, as the form writes them.
TCamposSQL colunas(const TVacina& v) {
    // The active ingredient belongs to medicines. For another kind it is written as NULL even when
    // the form still holds a text, which clears it when a medicine becomes a vaccine.
    const bool medicamento = v.flTipo == QLatin1Char('M');
    // A relation of 0 or less is stored as 1, meaning one consumption unit in each purchase unit.
    const double relacao = v.relacaoUnidade > 0 ? v.relacaoUnidade : 1;
    // The positions of fases are fixed: 0 is Reprodução, 1 Maternidade and so on up to 5,
    // Terminação. The maternity vaccine type is kept only while fases[1] is set and is otherwise
    // cleared. Negative withdrawal days are stored as 0.
    return {
        {QStringLiteral("nmVacina"), TextoSQL(v.nmVacina.trimmed())},
        {QStringLiteral("flTipo"), TextoSQL(QString(v.flTipo))},
        {QStringLiteral("nuDiasCarencia"), QString::number(qMax(0, v.nuDiasCarencia))},
        {QStringLiteral("nmPrincipioAtivo"), medicamento ? TextoOuNuloSQL(v.nmPrincipioAtivo) : QStringLiteral("NULL")},
        {QStringLiteral("unidadeConsumo"), TextoOuNuloSQL(v.unidadeConsumo.toLower())},
        {QStringLiteral("unidadeCompra"), TextoOuNuloSQL(v.unidadeCompra.toLower())},
        {QStringLiteral("relacaoUnidade"), numero(relacao)},
        {QStringLiteral("flReproducao"), sn(v.fases[0])},
        {QStringLiteral("flMaternidade"), sn(v.fases[1])},
        {QStringLiteral("flPreCreche"), sn(v.fases[2])},
        {QStringLiteral("flCreche"), sn(v.fases[3])},
        {QStringLiteral("flRecria"), sn(v.fases[4])},
        {QStringLiteral("flTerminacao"), sn(v.fases[5])},
        {QStringLiteral("flSituacao"), v.inativa ? QStringLiteral("'I'") : QStringLiteral("'A'")},
        {QStringLiteral("flMaternidadeTipoVacina"), v.fases[1] ? TextoSQL(QString(v.flMaternidadeTipoVacina)) : QStringLiteral("NULL")}};
}

}  // namespace

// A blank key and an unknown unit both give a default TUnidadeVacina, not an error, and the blank
// key does so without a query. The gender read here later chooses the words in
// MensagemRelacaoUnidade.
TUnidadeVacina LeUnidadeVacina(TvdConnection& conexao, const QString& cdUnidade) {
    TUnidadeVacina u;
    if (cdUnidade.trimmed().isEmpty()) return u;
    TvdQuery q(&conexao);
    q.SQL() << QStringLiteral("SELECT cdUnidade, nmUnidade, Genero, Prioridade FROM emrUnidade WHERE cdUnidade = ") +
                   LiteralChave(cdUnidade);
    q.Open();
    if (q.IsEmpty()) return u;
    u.cdUnidade = q.FieldByName(QStringLiteral("cdUnidade")).AsString().trimmed();
    u.nmUnidade = q.FieldByName(QStringLiteral("nmUnidade")).AsString().trimmed();
    u.masculino = q.FieldByName(QStringLiteral("Genero")).AsString().trimmed() == QLatin1String("M");
    u.prioridade = int(q.FieldByName(QStringLiteral("Prioridade")).AsInteger());
    return u;
}

// The consumption unit may not rank below the purchase unit. With priority 2 for the purchase and
// 1 for the consumption, the purchase unit is returned; with 2 and 2 the chosen consumption unit
// stays. If either is empty there is nothing to compare.
QString UnidadeConsumoAjustada(const TUnidadeVacina& compra, const TUnidadeVacina& consumo) {
    if (compra.Vazia() || consumo.Vazia()) return consumo.cdUnidade;
    return consumo.prioridade < compra.prioridade ? compra.cdUnidade : consumo.cdUnidade;
}

void AbreVacinasCadastro(TvdQuery& query, const QString& cdEmpresa) {
    const QString e = LiteralChave(cdEmpresa);
    query.Close();
    // emrVacina stores units by name, so their keys are recovered by joining on the lower-case
    // name. The farm and the 'S' type are tested in the ON clauses, not in a WHERE, so a vaccine
    // without opening stock or minimum for this farm is still listed, with nulls. The order puts
    // active rows ('A') before inactive ones ('I') and, within them, vaccines ('V') before
    // medicines ('M').
    query.SQL() = QStringList{
        QStringLiteral("SELECT V.cdVacina, V.cdVacina AS Codigo, V.nmVacina, V.nmVacina AS Nome, V.flTipo, V.unidadeConsumo,"),
        QStringLiteral("UC.cdUnidade AS cdUnidadeConsumo, V.unidadeCompra, UP.cdUnidade AS cdUnidadeCompra, V.relacaoUnidade,"),
        QStringLiteral("V.flReproducao, V.flMaternidade, V.flPreCreche, V.flCreche, V.flRecria, V.flTerminacao,"),
        QStringLiteral("V.flMaternidadeTipoVacina, V.flSituacao, V.nuDiasCarencia, V.nmPrincipioAtivo, V.flIntegradora,"),
        QStringLiteral("L.vlUnitario, L.qtVacina, EM.qtEstoqueMinimo, V.unidadeCompra AS Compra, V.unidadeConsumo AS Consumo,"),
        QStringLiteral("IIF(V.flTipo = 'V', ") + RotuloSQL(Traduz(QStringLiteral("Vacina"))) + QStringLiteral(", ") +
            RotuloSQL(Traduz(QStringLiteral("Medicamento"))) + QStringLiteral(") AS Tipo,"),
        QStringLiteral("IIF(V.flSituacao = 'I', ") + RotuloSQL(Traduz(QStringLiteral("Inativo"))) + QStringLiteral(", ") +
            RotuloSQL(Traduz(QStringLiteral("Ativo"))) + QStringLiteral(") AS Situacao"),
        QStringLiteral("FROM emrVacina V"),
        QStringLiteral("LEFT JOIN emrUnidade UC ON LOWER(UC.nmUnidade) = LOWER(V.unidadeConsumo)"),
        QStringLiteral("LEFT JOIN emrUnidade UP ON LOWER(UP.nmUnidade) = LOWER(V.unidadeCompra)"),
        QStringLiteral("LEFT JOIN emrLancamentoVacina L ON L.cdVacina = V.cdVacina AND L.flTipoLancamento = 'S' AND L.cdEmpresa = ") + e,
        QStringLiteral("LEFT JOIN emrEstoqueMinimoVacina EM ON EM.cdVacina = V.cdVacina AND EM.cdEmpresa = ") + e,
        QStringLiteral("ORDER BY V.flSituacao, V.flTipo DESC, V.nmVacina")};
    query.Open();
}

// The field names are aliases from AbreVacinasCadastro, so renaming one there means renaming it
// here too.
QList<TColunaLista> ColunasListaVacinas() {
    // The captions are narrow literals with accents and must be decoded as UTF-8 before they are
    // translated.
    const auto t = [](const char* texto) { return Traduz(QString::fromUtf8(texto)); };
    return {{QStringLiteral("Codigo"), t("Código"), 60},           {QStringLiteral("Nome"), t("Nome"), 180},
            {QStringLiteral("Tipo"), t("Tipo"), 90},               {QStringLiteral("Compra"), t("Unidade de compra"), 120},
            {QStringLiteral("Consumo"), t("Unidade de consumo"), 125}, {QStringLiteral("Situacao"), t("Situação"), 70}};
}

bool VacinaEmUso(TvdConnection& conexao, const QString& cdVacina) {
    // A record without a code yet cannot have been used, so no query is run.
    if (cdVacina.trimmed().isEmpty()) return false;
    TvdQuery q(&conexao);
    return mrSQLFirebird.RetornaLancamentosVacinaUso(q, cdVacina);
}

// An insert is checked only for stock without cost, an alteration against the loaded values, and
// other modes are accepted. A default TRecusaVacina means accepted and tests as false; a refusal
// carries the message and the field it concerns.
TRecusaVacina ValidaEstoqueVacina(QChar modo, bool emUso, const TVacinaCarregada& c, double relacao, double estoque,
                                  double custo, const QString& cdUnidadeConsumo) {
    // A stock of 10 at cost 0 is refused, while a stock of 0 may have no cost.
    const auto custoZero = [&]() -> TRecusaVacina {
        if (estoque != 0 && custo == 0) return {msg_eCustoInicialZero, TCampoVacina::CustoInicial};
        return {};
    };
    if (modo == QLatin1Char('I')) return custoZero();
    if (modo != QLatin1Char('A')) return {};
    // The values are compared as formatted text, not as doubles, so a difference that the
    // formatting drops does not count as a change.
    const bool mudou = FormataFloat(1, estoque) != FormataFloat(1, qAbs(c.qtEstoqueInicial)) ||
                       FormataFloat(2, custo) != FormataFloat(2, c.vlCustoInicial);
    if (mudou) {
        // In a vaccine already in use these values are locked, and the first that differs decides
        // the message: relation, then stock, then cost. In one not in use they may change freely,
        // subject only to the zero-cost rule.
        if (emUso) {
            // Only the loaded value is rounded before each comparison, so the caller must pass
            // relacao, estoque and custo already rounded the same way.
            if (relacao != Arredonda(1, c.relacaoUnidade)) return {msg_eUnidadeAlterada, TCampoVacina::Relacao};
            if (estoque != Arredonda(1, c.qtEstoqueInicial)) return {msg_eEstoqueInicialAlterado, TCampoVacina::EstoqueInicial};
            if (custo != Arredonda(2, c.vlCustoInicial)) return {msg_eCustoInicialAlterado, TCampoVacina::CustoInicial};
        } else if (TRecusaVacina r = custoZero()) {
            return r;
        }
    }
    // Past movements were counted in the consumption unit.
    if (emUso && c.cdUnidadeConsumo.trimmed() != cdUnidadeConsumo.trimmed())
        return {msg_eUnidadeConsumoAlterada, TCampoVacina::UnidadeConsumo};
    return {};
}

// The gender of each unit picks its own words. A feminine "Dose" for consumption and a masculine
// "Frasco" for purchase give "Você deve informar quantas doses compõem um frasco." before
// translation. The plural is made by adding "s" to the name.
QString MensagemRelacaoUnidade(const TUnidadeVacina& compra, const TUnidadeVacina& consumo) {
    return Traduz(QStringLiteral("Você deve informar ")) +
           (consumo.masculino ? Traduz(QStringLiteral("quantos ")) : Traduz(QStringLiteral("quantas "))) +
           consumo.nmUnidade.toLower() + QStringLiteral("s ") + Traduz(QStringLiteral("compõem ")) +
           (compra.masculino ? Traduz(QStringLiteral("um ")) : Traduz(QStringLiteral("uma "))) + compra.nmUnidade.toLower() +
           QLatin1Char('.');
}

void InsereVacina(TvdConnection& conexao, const TVacina& v) {
    TvdQuery q(&conexao);
    // The vaccine row goes in first because the stock rows below refer to its code.
    TCamposSQL campos = colunas(v);
    campos.prepend({QStringLiteral("cdVacina"), LiteralChave(v.cdVacina)});
    vdCustomSQL.SQLInsert(q, QStringLiteral("emrVacina"), campos);
    // The entry's key is the highest one in the table plus one: after 40 comes 41.
    const QString lancamento = QString::number(vdCustomSQL.GetMaxField(q, QStringLiteral("emrLancamentoVacina"),
                                                                       QStringLiteral("cdLancamentoVacina")) + 1);
    // The opening entry carries the minimum date, so it sorts ahead of dated movements, and both
    // cost columns start at the initial cost.
    vdCustomSQL.SQLInsert(q, QStringLiteral("emrLancamentoVacina"),
                          {{QStringLiteral("cdLancamentoVacina"), lancamento},
                           {QStringLiteral("cdEmpresa"), empresa()},
                           {QStringLiteral("cdVacina"), LiteralChave(v.cdVacina)},
                           {QStringLiteral("dtLancamento"), vdCustomSQL.GetSQLDataMinima()},
                           {QStringLiteral("flTipoLancamento"), QStringLiteral("'S'")},
                           {QStringLiteral("qtVacina"), numero(v.qtEstoqueInicial)},
                           {QStringLiteral("vlCustoAtual"), numero(v.vlCustoInicial)},
                           {QStringLiteral("vlUnitario"), numero(v.vlCustoInicial)}});
    vdCustomSQL.SQLInsert(q, QStringLiteral("emrEstoqueMinimoVacina"),
                          {{QStringLiteral("cdVacina"), LiteralChave(v.cdVacina)},
                           {QStringLiteral("cdEmpresa"), empresa()},
                           {QStringLiteral("qtEstoqueMinimo"), numero(v.qtEstoqueMinimo)}});
    // The two inserts above cover the current farm alone. These calls come after them, when the
    // vaccine and its stock rows are in place.
    mrSQLFirebird.InsereEstoqueInicialVacinaGranjas(q, v.cdVacina);
    mrSQLFirebird.CopiaEstoqueMinimoEmpresas(q, v.cdVacina, QStringLiteral("cdVacina"), QStringLiteral("emrEstoqueMinimoVacina"));
}

// The main row is rewritten each time, while the stock tables are touched only where v differs
// from c, the values as loaded.
void AlteraVacina(TvdConnection& conexao, const TVacina& v, const TVacinaCarregada& c) {
    TvdQuery q(&conexao);
    const QString chave = LiteralChave(v.cdVacina);
    vdCustomSQL.SQLUpdate(q, QStringLiteral("emrVacina"), colunas(v), {{QStringLiteral("cdVacina"), chave}});
    // The key includes the farm, so the minimum stock of other farms stays as it is.
    if (v.qtEstoqueMinimo != c.qtEstoqueMinimo)
        vdCustomSQL.SQLUpdate(q, QStringLiteral("emrEstoqueMinimoVacina"), {{QStringLiteral("qtEstoqueMinimo"), numero(v.qtEstoqueMinimo)}},
                              {{QStringLiteral("cdVacina"), chave}, {QStringLiteral("cdEmpresa"), empresa()}});
    if (v.vlCustoInicial != c.vlCustoInicial || v.qtEstoqueInicial != c.qtEstoqueInicial) {
        q.Close();
        // The update further down goes by the entry's own key, so that key is looked up first from
        // vaccine, farm and type 'S'.
        q.SQL() = QStringList{QStringLiteral("SELECT cdLancamentoVacina FROM emrLancamentoVacina WHERE cdVacina = ") + chave +
                              QStringLiteral(" AND cdEmpresa = ") + empresa() + QStringLiteral(" AND flTipoLancamento = 'S'")};
        q.Open();
        // With no opening entry for this farm there is no row to change; the updates made above
        // stand.
        if (q.IsEmpty()) return;
        // The key is copied out before q is handed on to the update.
        const QString lancamento = q.Fields(0).AsString().trimmed();
        vdCustomSQL.SQLUpdate(q, QStringLiteral("emrLancamentoVacina"),
                              {{QStringLiteral("qtVacina"), numero(v.qtEstoqueInicial)},
                               {QStringLiteral("vlCustoAtual"), numero(v.vlCustoInicial)},
                               {QStringLiteral("vlUnitario"), numero(v.vlCustoInicial)}},
                              {{QStringLiteral("cdLancamentoVacina"), LiteralChave(lancamento)}});
    }
}

// Removes the opening entries and minimum stocks of the vaccine for all farms, since the keys
// carry no cdEmpresa. Entries of other types stay, and so does the emrVacina row, which is not
// touched here.
void ExcluiVacina(TvdConnection& conexao, const QString& cdVacina) {
    TvdQuery q(&conexao);
    const QString chave = LiteralChave(cdVacina);
    vdCustomSQL.SQLDelete(q, QStringLiteral("emrLancamentoVacina"),
                          {{QStringLiteral("cdVacina"), chave}, {QStringLiteral("flTipoLancamento"), QStringLiteral("'S'")}});
    vdCustomSQL.SQLDelete(q, QStringLiteral("emrEstoqueMinimoVacina"), {{QStringLiteral("cdVacina"), chave}});
}

// Each word is translated on its own; untranslated, the result reads "(Compra, Venda, Consumo)".
QString OperacoesVacinaEmUso() {
    return QStringLiteral("(") + Traduz(QStringLiteral("Compra")) + QStringLiteral(", ") + Traduz(QStringLiteral("Venda")) +
           QStringLiteral(", ") + Traduz(QStringLiteral("Consumo")) + QStringLiteral(")");
}

void GravaCasasDecimaisVacina(TvdConnection& conexao, int quantidade, int valor) {
    TvdQuery q(&conexao);
    // The key list is empty because the decimal places are set for emrConfig as a whole, not for
    // one farm.
    vdCustomSQL.SQLUpdate(q, QStringLiteral("emrConfig"),
                          {{QStringLiteral("nuCasasDecQtCompraVacina"), QString::number(quantidade)},
                           {QStringLiteral("nuCasasDecVlCompraVacina"), QString::number(valor)}},
                          {});
}
