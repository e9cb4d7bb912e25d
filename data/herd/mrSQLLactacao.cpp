// Lactating-sow forms: the weaning's tattoo check, nurse sows, the maternity stock
// adjustment and the collective piglet movement.
#include "data/herd/mrCustomSQL.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensMr.h"
#include "core/text/Traduz.h"
#include "data/herd/LiteraisRebanho.h"

// Answers whether a farrowing from a registered crossing still has no individually recorded
// piglet. COUNT gives one row, so the test is on its value: above 0 means the farrowing exists,
// its mating has a cdCruzamento, and no emrLeitaoMult row names it as cdPartoAtual. One such
// piglet is enough to make the answer false. A blank key is answered false without a query.
bool TmrCustomSQL::DesmameSemTatuagem(TvdQuery& query, const QString& cdParto) {
    if (cdParto.trimmed().isEmpty()) return false;
    AbreTexto(query, {QStringLiteral("SELECT COUNT(*) FROM emrParto P"),
                      QStringLiteral("INNER JOIN emrCobertura C ON C.cdCobertura = P.cdCobertura"),
                      QStringLiteral("WHERE P.cdParto = ") + CodigoSQL(cdParto), QStringLiteral("AND C.cdCruzamento IS NOT NULL"),
                      QStringLiteral("AND NOT EXISTS (SELECT 1 FROM emrLeitaoMult L WHERE L.cdPartoAtual = P.cdParto)")});
    const bool sem = !query.IsEmpty() && query.Fields(0).AsInteger() > 0;
    query.Close();
    return sem;
}

// An empty result means the adjustment may go ahead; other text is the refusal to show. On insert
// ('I') the search gets an empty key, as there is no stored movement to name yet.
QString TmrCustomSQL::RecusaAcertoEstoque(TvdQuery& query, QChar modo, const QString& cdMovAnimais, const QDate& data) {
    const QDate achado = RetornaAjusteEstoquePosterior(query, modo == QLatin1Char('I') ? QString() : cdMovAnimais, data);
    query.Close();
    if (!achado.isValid()) return {};
    // The search can find the very day asked for as well as another one. The same day has its own
    // message, which takes no verb.
    if (data.isValid() && achado == data) return msg_AcertoEstoqueMaternidadeJaExistente;
    // Modes other than 'A' and 'E' fall through to "inserir".
    const QString verbo = modo == QLatin1Char('A')   ? Traduz(QStringLiteral("alterar"))
                          : modo == QLatin1Char('E') ? Traduz(QStringLiteral("excluir"))
                                                     : Traduz(QStringLiteral("inserir"));
    return SubstituiParametros(msg_AcertoEstoqueMaternidadePosterior, {verbo});
}

// Mode 'I' inserts and every other mode updates by cdMovAnimais. The farm, cdFase 2 and flTipo 'X'
// are written only on insert, so a later change cannot move an adjustment to another farm or type.
void TmrCustomSQL::GravaAcertoMaternidade(TvdQuery& query, QChar modo, const TAcertoMaternidade& a) {
    // An absent date must reach the SQL as the bare word NULL, not as a quoted text.
    const QString data = DataInformada(a.dtMovimentacao) ? getFormatedDate(a.dtMovimentacao) : QStringLiteral("NULL");
    if (modo == QLatin1Char('I')) {
        SQLInsert(query, QStringLiteral("emrMovAnimais"),
                  {{QStringLiteral("cdMovAnimais"), CodigoSQL(a.cdMovAnimais)},
                   {QStringLiteral("cdEmpresa"), CodigoSQL(a.cdEmpresa)},
                   {QStringLiteral("dtMovimentacao"), data},
                   {QStringLiteral("qtAnimais"), NumeroSQL(a.quantidade, 0)},
                   {QStringLiteral("dtRegistro"), getFormatedDate(a.dtRegistro)},
                   {QStringLiteral("observacao"), TextoSQL(a.observacao)},
                   {QStringLiteral("cdFase"), NumeroSQL(2, 0)},
                   {QStringLiteral("flTipo"), TextoSQL(QStringLiteral("X"))}});
        return;
    }
    SQLUpdate(query, QStringLiteral("emrMovAnimais"),
              {{QStringLiteral("dtRegistro"), getFormatedDate(a.dtRegistro)},
               {QStringLiteral("observacao"), TextoSQL(a.observacao)},
               {QStringLiteral("dtMovimentacao"), data},
               {QStringLiteral("qtAnimais"), NumeroSQL(a.quantidade, 0)}},
              {{QStringLiteral("cdMovAnimais"), CodigoSQL(a.cdMovAnimais)}});
}

void TmrCustomSQL::CompletaMatrizMaeDeLeite(TvdQuery& query, const QString& cdParto, const QString& cdMatriz, int recebidos,
                                            const QDate& dtMediaNascimento, const QString& cdSala, const QString& nuBaia) {
    // Both literals are built once so that the farrowing and the sow are given the same room and
    // pen.
    const QString sala = CodigoOuNulo(cdSala), baia = LiteraisRebanho::TextoOuNulo(*this, nuBaia);
    SQLUpdate(query, QStringLiteral("emrParto"),
              {{QStringLiteral("nuRecebido"), NumeroSQL(recebidos, 0)},
               {QStringLiteral("dtMediaNascimento"), DataInformada(dtMediaNascimento) ? getFormatedDate(dtMediaNascimento) : QStringLiteral("NULL")},
               {QStringLiteral("cdSala"), sala},
               {QStringLiteral("nuBaia"), baia}},
              {{QStringLiteral("cdParto"), CodigoSQL(cdParto)}});
    // The second of two separate updates: if it fails, the farrowing has already been changed, so
    // the caller's transaction has to cover both.
    SQLUpdate(query, QStringLiteral("emrMatriz"), {{QStringLiteral("cdSala"), sala}, {QStringLiteral("nuBaia"), baia}},
              {{QStringLiteral("cdMatriz"), CodigoSQL(cdMatriz)}});
}

// State and nurse flag change in one statement, so neither is seen without the other. The farm in
// the condition leaves a sow of another farm untouched.
void TmrCustomSQL::LiberaMatrizMaeDeLeite(TvdQuery& query, const QString& cdMatriz) {
    SQLUpdate(query, QStringLiteral("emrMatriz"),
              {{QStringLiteral("flEstadoReprodutivo"), TextoSQL(QStringLiteral("V"))}, {QStringLiteral("flMaeDeLeite"), TextoSQL(QStringLiteral("N"))}},
              {{QStringLiteral("cdEmpresa"), CodigoSQL(vdAplicacao.GetEmpresa())}, {QStringLiteral("cdMatriz"), CodigoSQL(cdMatriz)}});
}

void TmrCustomSQL::ExcluiCoberturaMaeDeLeite(TvdQuery& query, const QString& cdCobertura) {
    // Without a mating key there is nothing to delete, and no statement is sent.
    if (cdCobertura.trimmed().isEmpty()) return;
    SQLDelete(query, QStringLiteral("emrCobertura"), {{QStringLiteral("cdCobertura"), CodigoSQL(cdCobertura)}});
}

void TmrCustomSQL::AbreMovimentacaoColetiva(TvdQuery& query, const QString& cdSala, const QString& diasInicial, const QString& diasFinal) {
    QStringList sql;
    // The day limits stay text and are only trimmed here; the builder fills the list that is then
    // opened.
    RetornaMatrizesMaeDeLeite(sql, cdSala, diasInicial.trimmed(), diasFinal.trimmed(), 1, false);
    AbreTexto(query, sql);
}
