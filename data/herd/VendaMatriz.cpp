/*
 * Writes, reads back and undoes the sale of a sow or boar, kept as an emrVenda row linked to its
 * load in emrCargaAnimal. The writers build lists of columns paired with ready SQL text, so values
 * must be formatted or quoted before they enter a list. Mode 'I' inserts and 'A' updates; any
 * other mode writes nothing. AtualizaSaidaVendaMatriz records the exit on the animal's own row,
 * and ExcluiVendaMatriz later works out the state to put back there.
 */
#include "data/herd/VendaMatriz.h"

#include "core/db/vdQuery.h"
#include "data/herd/LiteraisRebanho.h"
#include "data/herd/mrCustomSQL.h"

#include <QDateTime>

using namespace LiteraisRebanho;

namespace {

// Goes into the statement unquoted; passed through getFormatedString it would become text instead
// of a null.
const QString kNULL = QStringLiteral("NULL");

struct TTabelaAnimal {
    QString tabela, chave;
};
// Every flag but 'M' means a boar. The key name also serves as a column of emrOcorrencia in
// ExcluiVendaMatriz, so it must fit both tables.
TTabelaAnimal tabelaDoAnimal(QChar flAnimal) {
    if (flAnimal == QLatin1Char('M')) return {QStringLiteral("emrMatriz"), QStringLiteral("cdMatriz")};
    return {QStringLiteral("emrReprodutor"), QStringLiteral("cdReprodutor")};
}

// Leaves the result open for the caller to read and close.
void abre(TvdQuery& q, const QStringList& linhas) {
    q.Close();
    q.SQL() = linhas;
    q.Open();
}

void executa(TvdQuery& q, const QStringList& linhas) {
    q.Close();
    q.SQL() = linhas;
    q.ExecSQL();
}

}  // namespace

// ExcluiVendaMatriz compares this text with the Obs stored in evdMovFinanceira, so new wording or
// another translation would no longer match entries saved with the old one.
QString ObsVendaCarcaca(const TmrCustomSQL& sql, QChar flAnimal) {
    return flAnimal == QLatin1Char('M') ? sql.TextoTraduzido(QStringLiteral("Venda de matriz por morte aproveitável"))
                                        : sql.TextoTraduzido(QStringLiteral("Venda de ") + ContextoGranja.TermoReprodutor().toLower() +
                                                             QStringLiteral(" por morte aproveitável"));
}

// Both modes write the same values. The key and the farm join the list only on insert, so an edit
// cannot move a load to another farm.
void GravaCargaVendaMatriz(TmrCustomSQL& sql, TvdQuery& query, QChar modo, const TCargaVendaMatriz& c) {
    // A date not informed is written as NULL, which on an update also clears the stored one.
    const auto data = [&sql](const QDate& d) { return TmrCustomSQL::DataInformada(d) ? sql.getFormatedDate(d) : kNULL; };
    TCamposSQL valores{{QStringLiteral("vlTotal"), PositivoOuNulo(sql, c.vlTotal)},
                       {QStringLiteral("qtPesoTotal"), PositivoOuNulo(sql, c.qtPesoTotal)},
                       {QStringLiteral("GTA"), TextoOuNulo(sql, c.GTA.trimmed())},
                       {QStringLiteral("dtGTA"), data(c.dtGTA)},
                       {QStringLiteral("dtCarregamento"), data(c.dtCarregamento)},
                       {QStringLiteral("dtRetiradaRacao"), data(c.dtRetiradaRacao)},
                       {QStringLiteral("hrRetiradaRacao"), c.hrRetiradaRacao.isValid() ? sql.getFormatedTime(c.hrRetiradaRacao) : kNULL}};
    const QString chave = TmrCustomSQL::CodigoSQL(c.cdCargaAnimal);
    if (modo == QLatin1Char('I')) {
        valores.prepend({QStringLiteral("cdCargaAnimal"), chave});
        valores.append({QStringLiteral("cdEmpresa"), TmrCustomSQL::CodigoSQL(c.cdEmpresa)});
        sql.SQLInsert(query, QStringLiteral("emrCargaAnimal"), valores);
    } else if (modo == QLatin1Char('A')) {
        sql.SQLUpdate(query, QStringLiteral("emrCargaAnimal"), valores, {{QStringLiteral("cdCargaAnimal"), chave}});
    }
}

// The inner join drops a sale without a load. The left joins are needed because a sale fills only
// one of cdMatriz and cdReprodutor, and may have no cause. The query stays open on one row per
// sale, in cdVenda order.
void RetornaCargaVenda(TmrCustomSQL&, TvdQuery& query, const QString& cdCargaAnimal) {
    abre(query, {QStringLiteral("SELECT V.cdVenda, V.dtVenda, V.cdEntidade, V.cdNota, V.flAnimal, V.cdMatriz, V.cdReprodutor,"),
                 QStringLiteral("V.cdCausa, V.PesoSaida AS pesoSaida, V.cdOcorrencia, V.Valor,"),
                 QStringLiteral("M.ID1 AS nmMatriz, M.nuCiclos, R.ID1 AS nmReprodutor, C.nmCausa,"),
                 QStringLiteral("CA.cdCargaAnimal, CA.qtPesoTotal, CA.vlTotal, CA.GTA, CA.dtGTA, CA.dtCarregamento,"),
                 QStringLiteral("CA.dtRetiradaRacao, CA.hrRetiradaRacao"),
                 QStringLiteral("FROM emrVenda V"),
                 QStringLiteral("INNER JOIN emrCargaAnimal CA ON V.cdCargaAnimal = CA.cdCargaAnimal"),
                 QStringLiteral("LEFT JOIN emrMatriz M ON V.cdMatriz = M.cdMatriz"),
                 QStringLiteral("LEFT JOIN emrReprodutor R ON V.cdReprodutor = R.cdReprodutor"),
                 QStringLiteral("LEFT JOIN emrCausa C ON V.cdCausa = C.cdCausa"),
                 QStringLiteral("WHERE V.cdCargaAnimal = ") + TmrCustomSQL::CodigoSQL(cdCargaAnimal), QStringLiteral("ORDER BY V.cdVenda")});
}

// The column of the other kind is set to NULL explicitly, so an edit that changes a sow's sale
// into a boar's leaves no stale sow code.
void GravaVendaMatriz(TmrCustomSQL& sql, TvdQuery& query, QChar modo, const TVendaMatriz& v) {
    const bool matriz = v.flAnimal == QLatin1Char('M');
    const QString animal = TmrCustomSQL::CodigoOuNulo(v.cdAnimal);
    TCamposSQL campos{{QStringLiteral("cdMatriz"), matriz ? animal : kNULL},
                      {QStringLiteral("cdReprodutor"), matriz ? kNULL : animal},
                      {QStringLiteral("dtVenda"), TmrCustomSQL::DataInformada(v.dtVenda) ? sql.getFormatedDate(v.dtVenda) : kNULL},
                      {QStringLiteral("flAnimal"), sql.getFormatedString(QString(v.flAnimal))},
                      {QStringLiteral("PesoSaida"), PositivoOuNulo(sql, v.pesoSaida)},
                      {QStringLiteral("cdEntidade"), TmrCustomSQL::CodigoOuNulo(v.cdEntidade)},
                      {QStringLiteral("cdCausa"), TmrCustomSQL::CodigoOuNulo(v.cdCausa)},
                      {QStringLiteral("Valor"), sql.getFormatedFloat(v.valor)},
                      {QStringLiteral("cdNota"), TmrCustomSQL::CodigoOuNulo(v.cdNota)}};
    if (modo == QLatin1Char('I')) {
        // Registration time, death occurrence, farm, load and kind are fixed at insert; an edit
        // leaves them as stored.
        campos.prepend({QStringLiteral("cdVenda"), TmrCustomSQL::CodigoSQL(v.cdVenda)});
        campos.append({QStringLiteral("dtRegistro"), sql.getFormatedDateTime(QDateTime::currentDateTime())});
        campos.append({QStringLiteral("cdOcorrencia"), TmrCustomSQL::CodigoOuNulo(v.cdOcorrencia)});
        campos.append({QStringLiteral("cdEmpresa"), TmrCustomSQL::CodigoSQL(v.cdEmpresa)});
        campos.append({QStringLiteral("cdCargaAnimal"), TmrCustomSQL::CodigoSQL(v.cdCargaAnimal)});
        campos.append({QStringLiteral("flTipo"), sql.getFormatedString(QString(v.flTipo))});
        sql.SQLInsert(query, QStringLiteral("emrVenda"), campos);
    } else if (modo == QLatin1Char('A')) {
        sql.SQLUpdate(query, QStringLiteral("emrVenda"), campos, {{QStringLiteral("cdVenda"), TmrCustomSQL::CodigoSQL(v.cdVenda)}});
    }
}

// The last four arguments are placed in the statement as SQL, not as plain values. Text must
// arrive quoted, an absent date as NULL, and id1 may be an expression such as the one from
// IdentificacaoVendidaSQL.
void AtualizaSaidaVendaMatriz(TmrCustomSQL& sql, TvdQuery& query, QChar flAnimal, const QString& cdAnimal, const QString& id1,
                              const QString& situacao, const QString& dtSaida, const QString& pesoSaida) {
    const TTabelaAnimal a = tabelaDoAnimal(flAnimal);
    sql.SQLUpdate(query, a.tabela,
                  {{QStringLiteral("ID1"), id1},
                   {QStringLiteral("flSituacao"), situacao},
                   {QStringLiteral("dtSaida"), dtSaida},
                   {QStringLiteral("PesoSaida"), pesoSaida}},
                  {{a.chave, TmrCustomSQL::CodigoSQL(cdAnimal)}});
}

// Yields an expression the database evaluates on the row itself: with n = 2, an ID1 of "123"
// becomes "123@2". ExcluiVendaMatriz relies on the "@" to find where the original name ends.
QString IdentificacaoVendidaSQL(const TmrCustomSQL& sql, int n) {
    return sql.GetSQLConcatena({QStringLiteral("ID1"), sql.getFormatedString(QStringLiteral("@") + QString::number(n))});
}

// Works from the sale outwards: its row, its financial entries, the occurrence, then the animal.
// The occurrence must go before the animal's state is worked out, since that state is read from
// the occurrences that remain.
void ExcluiVendaMatriz(TmrCustomSQL& sql, TvdQuery& query, QChar flAnimal, const QString& cdAnimal, const QString& cdVenda,
                       const QString& cdOcorrencia, bool somenteVenda) {
    const bool matriz = flAnimal == QLatin1Char('M');
    const TTabelaAnimal a = tabelaDoAnimal(flAnimal);
    const QString venda = TmrCustomSQL::CodigoSQL(cdVenda), animal = TmrCustomSQL::CodigoSQL(cdAnimal);
    const QString conta = QString::number(matriz ? ContaVendaMorte::Matriz : ContaVendaMorte::Reprodutor);
    sql.SQLDelete(query, QStringLiteral("emrVenda"), {{QStringLiteral("cdVenda"), venda}});
    // cdOrigemMovimento may hold a sale's code or a death occurrence's, and the two can coincide:
    // sale 50 and death 50. An entry is spared when its Obs is the carcass text and a death of
    // that code exists for this kind of animal. The IS NOT NULL test matters because comparing a
    // null Obs gives unknown, and NOT unknown would keep an entry that should go.
    executa(query, {QStringLiteral("DELETE FROM evdMovFinanceira F"),
                    QStringLiteral("WHERE F.cdConta = ") + conta + QStringLiteral(" AND F.cdOrigemMovimento = ") + venda,
                    QStringLiteral("AND NOT (F.Obs IS NOT NULL AND F.Obs = ") + ObsVendaCarcaca(sql, flAnimal) +
                        QStringLiteral(" AND EXISTS (SELECT 1 FROM emrOcorrencia O WHERE O.cdOcorrencia = F.cdOrigemMovimento"),
                    QStringLiteral("  AND O.cdTipoOcorrencia = ") + QString::number(TipoOcorrencia::Morte) + QStringLiteral(" AND O.flAnimal = ") +
                        sql.getFormatedString(QString(flAnimal)) + QStringLiteral("))")});
    // The occurrence and the animal's row stay untouched in this case.
    if (somenteVenda) return;

    if (!cdOcorrencia.trimmed().isEmpty()) {
        const QString ocorrencia = TmrCustomSQL::CodigoSQL(cdOcorrencia);
        // The related loss is undone first, while the occurrence still holds its code; after the
        // delete the link would be lost.
        if (sql.Seek(query, QStringLiteral("emrOcorrencia"), {}, {QStringLiteral("cdPerdaReprodRelacionada")}, {QStringLiteral("cdOcorrencia")},
                     {ocorrencia}) &&
            !query.FieldByName(QStringLiteral("cdPerdaReprodRelacionada")).IsNull())
            sql.DesfazPerdaReprodutiva(query, query.FieldByName(QStringLiteral("cdPerdaReprodRelacionada")).AsString().trimmed(), cdAnimal);
        sql.SQLDelete(query, QStringLiteral("emrOcorrencia"), {{QStringLiteral("cdOcorrencia"), ocorrencia}});
    }

    // The state before the sale is not stored, so it is derived: 'A' with no exit date, unless a
    // discard occurrence remains. In that case it is 'D' with the date of the discard with the
    // lowest code.
    QString situacao = QStringLiteral("'A'"), saida = kNULL;
    abre(query, {QStringLiteral("SELECT dtOcorrencia FROM emrOcorrencia"),
                 QStringLiteral("WHERE cdTipoOcorrencia = ") + QString::number(TipoOcorrencia::Descarte) + QStringLiteral(" AND ") + a.chave +
                     QStringLiteral(" = ") + animal,
                 QStringLiteral("ORDER BY cdOcorrencia")});
    if (!query.IsEmpty()) {
        situacao = QStringLiteral("'D'");
        const TvdField d = query.FieldByName(QStringLiteral("dtOcorrencia"));
        // A discard without a date still gives 'D', with the exit left NULL.
        if (!d.IsNull()) saida = sql.getFormatedDate(d.AsDate());
    }
    query.Close();
    TCamposSQL campos{{QStringLiteral("flSituacao"), situacao}, {QStringLiteral("dtSaida"), saida}};
    if (sql.Seek(query, a.tabela, {}, {QStringLiteral("ID1")}, {a.chave}, {animal})) {
        const QString id = query.FieldByName(QStringLiteral("ID1")).AsString();
        const int arroba = id.indexOf(QLatin1Char('@'));
        // Cuts at the first "@", so "123@2" returns to "123". A name without one is left out of
        // the update and stays as it is.
        if (arroba >= 0) campos.prepend({QStringLiteral("ID1"), sql.getFormatedString(id.left(arroba))});
    }
    sql.SQLUpdate(query, a.tabela, campos, {{a.chave, animal}});
}
