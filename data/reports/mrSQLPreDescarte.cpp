/*
 * Lists the active sows and boars marked for pre-disposal, and sets, clears and reads that mark
 * for a single sow. The mark lives in two places, the flPreDescarte flag on the animal and an
 * emrOcorrencia row of type PreDescarte, and both listings require the two together. Marking and
 * unmarking therefore run inside a transaction on the caller's query connection. The listings are
 * assembled as SQL fragments, with optional filters added only when they are filled in, and are
 * opened on the query passed in.
 */
#include "data/reports/mrSQLPreDescarte.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/vdQuery.h"
#include "core/util/Excecoes.h"
#include "core/text/Traduz.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesSQL.h"

namespace {

TmrCustomSQL& s() { return mrSQLFirebird; }
// An empty result means "no filter": the listings then leave the condition out.
QString lista(const QString& t) { return ConvencoesSQL::FiltroCodigos(t); }

// Raises EvdErro when the query has no connection, so the transaction scopes never dereference a
// null pointer.
TvdConnection& conexao(TvdQuery& query) {
    if (!query.Connection()) throw EvdErro(QStringLiteral("Consulta sem conexão."));
    return *query.Connection();
}

}  // namespace

void TmrSQLPreDescarte::RetornaMatrizesPreDescarte(TvdQuery& query, const QString& ciclos, const QString& cdSala, int ordem,
                                                   const QString& cdEntidade, const QString& racas) {
    auto estado = [](const char* t) { return TmrCustomSQL::ComoTexto(s().TextoTraduzido(QString::fromUtf8(t)), 20); };
    // ID2 is tested for null because concatenating a null would blank the whole identification:
    // '12' and 'A' give '12 - A', '12' alone stays '12'. A state other than 'V' or 'G', null
    // included, is shown as lactation. Room 'M1' with pen 4 gives 'M1-4'; a pen without a room
    // gives an empty text. The inner join repeats a sow for each of her PreDescarte occurrences
    // and drops a flagged sow that has none.
    QStringList l{QStringLiteral("SELECT M.cdMatriz, M.ID1 || IIF(M.ID2 IS NOT NULL,' - ' || M.ID2,'') AS Matriz, R.nmRaca, E.nmEntidade, M.nuCiclos,"),
                  QStringLiteral("IIF(M.flEstadoReprodutivo = 'V',") + estado("Vazia") + QStringLiteral(", IIF(M.flEstadoReprodutivo = 'G',") +
                      estado("Gestação") + QStringLiteral(",") + estado("Lactação") + QStringLiteral(")) AS nmEstadoReprodutivo,"),
                  QStringLiteral("O.dtOcorrencia AS dtPreDescarte,"),
                  QStringLiteral("IIF(S.nmSala IS NOT NULL AND M.nuBaia IS NOT NULL, S.nmSala || '-' || M.nuBaia, "
                                 "IIF(S.nmSala IS NOT NULL, S.nmSala, '')) AS nmSala,"),
                  s().GetSQLDiasAteHoje(QStringLiteral("O.dtOcorrencia")) + QStringLiteral(" AS QtPreDescarte, O.OBS AS Informacoes"),
                  QStringLiteral("FROM emrMatriz AS M"), QStringLiteral("LEFT JOIN emrRaca AS R ON M.cdRaca = R.cdRaca"),
                  QStringLiteral("LEFT JOIN evdEntidade AS E ON M.cdEntidade = E.cdEntidade"),
                  QStringLiteral("LEFT JOIN emrSala AS S ON M.cdSala = S.cdSala"),
                  QStringLiteral("INNER JOIN emrOcorrencia AS O ON (O.cdMatriz = M.cdMatriz AND O.cdTipoOcorrencia = ") +
                      QString::number(TipoOcorrencia::PreDescarte) + QStringLiteral(" AND O.cdEmpresa = M.cdEmpresa)"),
                  QStringLiteral("WHERE M.") + FiltroEmpresa() + QStringLiteral(" AND M.flSituacao = 'A' AND M.flPreDescarte = 'S'")};
    // Cycles, entity and room are compared by equality and take one code each; only the breeds
    // accept a list.
    if (!lista(ciclos).isEmpty()) l << QStringLiteral("AND M.nuCiclos = ") + TmrCustomSQL::CodigoSQL(ciclos.trimmed());
    if (!lista(racas).isEmpty()) l << QStringLiteral("AND M.cdRaca IN (") + lista(racas) + QLatin1Char(')');
    if (!lista(cdEntidade).isEmpty()) l << QStringLiteral("AND M.cdEntidade = ") + TmrCustomSQL::CodigoSQL(cdEntidade.trimmed());
    if (!lista(cdSala).isEmpty()) l << QStringLiteral("AND M.cdSala = ") + TmrCustomSQL::CodigoSQL(cdSala.trimmed());
    // With any other ordem no ORDER BY is added and the row order is left to the database.
    if (ordem == 0) l << QStringLiteral("ORDER BY M.ID1, O.dtOcorrencia");
    else if (ordem == 1) l << QStringLiteral("ORDER BY O.dtOcorrencia, M.ID1");
    // Joining with line breaks separates the fragments, so none needs a trailing space.
    ConvencoesSQL::Abre(query, l.join(QLatin1Char('\n')));
}

// Follows the same flag-plus-occurrence rule as the sow listing, with the age counted from the
// birth date.
void TmrSQLPreDescarte::RetornaReprodutoresPreDescarte(TvdQuery& query, const QString& racas, int ordem, const QString& cdEntidade) {
    QStringList l{QStringLiteral("SELECT RE.cdReprodutor, ") + s().RetornaIdentificacaoAnimal(QStringLiteral("RE"), QStringLiteral("RA")) +
                      QStringLiteral(" AS IDReprodutor, RA.nmRaca, EN.nmEntidade, O.dtOcorrencia AS dtPreDescarte,"),
                  s().GetSQLDiasAteHoje(QStringLiteral("RE.dtNascimento")) + QStringLiteral(" AS Idade,"),
                  s().GetSQLDiasAteHoje(QStringLiteral("O.dtOcorrencia")) + QStringLiteral(" AS QtPreDescarte, O.OBS AS Informacoes"),
                  QStringLiteral("FROM emrReprodutor AS RE"), QStringLiteral("LEFT JOIN emrRaca AS RA ON RE.cdRaca = RA.cdRaca"),
                  QStringLiteral("LEFT JOIN evdEntidade AS EN ON RE.cdEntidade = EN.cdEntidade"),
                  QStringLiteral("INNER JOIN emrOcorrencia AS O ON (RE.cdReprodutor = O.cdReprodutor AND O.cdTipoOcorrencia = ") +
                      QString::number(TipoOcorrencia::PreDescarte) + QStringLiteral(" AND O.cdEmpresa = RE.cdEmpresa)"),
                  QStringLiteral("WHERE RE.") + FiltroEmpresa() + QStringLiteral(" AND RE.flSituacao = 'A' AND RE.flPreDescarte = 'S'")};
    if (!lista(racas).isEmpty()) l << QStringLiteral("AND RE.cdRaca IN (") + lista(racas) + QLatin1Char(')');
    if (!lista(cdEntidade).isEmpty()) l << QStringLiteral("AND RE.cdEntidade = ") + TmrCustomSQL::CodigoSQL(cdEntidade.trimmed());
    // Unlike the sow listing, every ordem other than 1 falls back to identification order.
    l << (ordem == 1 ? QStringLiteral("ORDER BY O.dtOcorrencia, RE.ID1") : QStringLiteral("ORDER BY RE.ID1, O.dtOcorrencia"));
    ConvencoesSQL::Abre(query, l.join(QLatin1Char('\n')));
}

void TmrSQLPreDescarte::MarcaPreDescarte(TvdQuery& query, const QString& cdMatriz) {
    const QString matriz = TmrCustomSQL::CodigoSQL(cdMatriz.trimmed());
    TEscopoTransacao transacao(conexao(query), QStringLiteral("MarcaPreDescarte"));
    // The new key is the highest existing code plus one, 41 giving 42, read in the same
    // transaction that writes the occurrence.
    const QString codigo = QString::number(s().GetMaxField(query, QStringLiteral("emrOcorrencia"), QStringLiteral("cdOcorrencia")) + 1);
    s().GravaPreDescarte(query, QLatin1Char('I'), codigo, ContextoGranja.cdEmpresa, QLatin1Char('M'), matriz,
                         ContextoGranja.DataInicializacao(), TraduzSemAtalho(QStringLiteral("Baixa Produtividade")));
    transacao.Commit();
}

// Removes every PreDescarte occurrence of the sow, not just the latest, since one left behind
// would be listed again as soon as she is re-marked. Both steps share one commit.
void TmrSQLPreDescarte::DesmarcaPreDescarte(TvdQuery& query, const QString& cdMatriz) {
    const QString matriz = TmrCustomSQL::CodigoSQL(cdMatriz.trimmed());
    TEscopoTransacao transacao(conexao(query), QStringLiteral("DesmarcaPreDescarte"));
    s().DesmarcaPreDescarte(query, QLatin1Char('M'), matriz);
    s().SQLDelete(query, QStringLiteral("emrOcorrencia"),
                  {{QStringLiteral("cdMatriz"), matriz}, {QStringLiteral("cdTipoOcorrencia"), QString::number(TipoOcorrencia::PreDescarte)}});
    transacao.Commit();
}

bool TmrSQLPreDescarte::VerificaPreDescarte(TvdQuery& query, const QString& cdMatriz) {
    // The field is read only after Seek succeeds, so a sow that is not found yields false. The
    // query is reused for the lookup, so pass one whose current result is no longer needed.
    return s().Seek(query, QStringLiteral("emrMatriz"), {}, {QStringLiteral("flPreDescarte")}, {QStringLiteral("cdMatriz")},
                    {TmrCustomSQL::CodigoSQL(cdMatriz.trimmed())}) &&
           query.FieldByName(QStringLiteral("flPreDescarte")).AsString().trimmed() == QLatin1String("S");
}
