/*
 * Keeps the records that hang on a lot's movements: the financial entry for dead piglets sold as
 * usable, the vaccine entries of a lot, and the earliest movement date of a lot in a phase. The
 * sale path clears the movement's weight, looks for a financial row by origin movement and
 * account, and then updates, deletes or inserts it. Values become SQL literals first, with NULL
 * for a missing one. The methods share the query the caller passes in, so a value still needed
 * from it must be copied before the next statement runs.
 */
#include "data/herd/mrCustomSQL.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/vdQuery.h"
#include "core/text/Traduz.h"
#include "data/herd/LiteraisRebanho.h"

#include <QDateTime>

using namespace LiteraisRebanho;

namespace {
const QString kNULL = QStringLiteral("NULL");
}

// Leaves the query open on the result, so that on true the caller can read the row;
// GravaVendaAproveitamentoLote takes cdMovFinanceira from it.
bool TmrCustomSQL::RetornaFinanceiroMovimento(TvdQuery& query, const QString& cdConta, const QString& cdMovAnimais) {
    AbreTexto(query, {QStringLiteral("SELECT * FROM evdMovFinanceira"),
                      QStringLiteral("WHERE cdOrigemMovimento = ") + CodigoSQL(cdMovAnimais),
                      QStringLiteral("AND cdConta = ") + CodigoSQL(cdConta)});
    return !query.IsEmpty();
}

// Matches origin and account together, so entries of the same movement under another account stay.
void TmrCustomSQL::ExcluiFinanceiroMovimento(TvdQuery& query, const QString& cdConta, const QString& cdMovAnimais) {
    query.Close();
    SQLDelete(query, QStringLiteral("evdMovFinanceira"),
              {{QStringLiteral("cdOrigemMovimento"), CodigoSQL(cdMovAnimais)}, {QStringLiteral("cdConta"), CodigoSQL(cdConta)}});
}

void TmrCustomSQL::GravaVendaAproveitamentoLote(TvdQuery& query, const TVendaAproveitamentoLote& v, bool aproveitavel) {
    const QString origem = CodigoSQL(v.cdMovAnimais);
    query.Close();
    // The weight is cleared for usable and unusable sales alike, so this runs before the branches
    // that return early.
    SQLUpdate(query, QStringLiteral("emrMovAnimais"), {{QStringLiteral("Peso"), kNULL}}, {{QStringLiteral("cdMovAnimais"), origem}});
    // A negative amount is stored as 0 rather than NULL: -15 becomes 0.
    const QString valor = getFormatedFloat(v.valor > 0 ? v.valor : 0);
    const QString data = DataInformada(v.data) ? getFormatedDate(v.data) : kNULL;
    const QString entidade = CodigoOuNulo(v.cdEntidade);
    if (RetornaFinanceiroMovimento(query, v.cdConta, v.cdMovAnimais)) {
        // Copied before Close because the same query then runs the update or delete. If several
        // rows match, just the current one is changed.
        const QString chave = CodigoSQL(query.FieldByName(QStringLiteral("cdMovFinanceira")).AsString().trimmed());
        query.Close();
        if (aproveitavel)
            SQLUpdate(query, QStringLiteral("evdMovFinanceira"),
                      {{QStringLiteral("vlMovimento"), valor}, {QStringLiteral("cdEntidade"), entidade}, {QStringLiteral("dtMovimento"), data}},
                      {{QStringLiteral("cdMovFinanceira"), chave}});
        else
            SQLDelete(query, QStringLiteral("evdMovFinanceira"), {{QStringLiteral("cdMovFinanceira"), chave}});
        return;
    }
    query.Close();
    if (!aproveitavel) return;
    // The next key is the highest stored one plus one: after 41 comes 42.
    const QString chave = QString::number(GetMaxField(query, QStringLiteral("evdMovFinanceira"), QStringLiteral("cdMovFinanceira")) + 1);
    SQLInsert(query, QStringLiteral("evdMovFinanceira"),
              {{QStringLiteral("cdMovFinanceira"), chave},
               {QStringLiteral("cdConta"), CodigoSQL(v.cdConta)},
               {QStringLiteral("cdEntidade"), entidade},
               {QStringLiteral("cdEmpresa"), CodigoSQL(v.cdEmpresa)},
               {QStringLiteral("vlMovimento"), valor},
               {QStringLiteral("PesoMovimento"), kNULL},
               {QStringLiteral("dtMovimento"), data},
               {QStringLiteral("flSituacao"), QStringLiteral("'F'")},
               {QStringLiteral("Obs"), TextoTraduzido(QStringLiteral("Venda de leitão por morte aproveitável"))},
               {QStringLiteral("cdOrigemMovimento"), origem},
               {QStringLiteral("cdLote"), CodigoOuNulo(v.cdLote)},
               {QStringLiteral("flTipoPagamento"), QStringLiteral("'V'")}});
}

void TmrCustomSQL::GravaLancamentoVacinaLote(TvdQuery& query, QChar modo, const QString& cdLancamentoVacina,
                                             const TLancamentoVacinaLote& l) {
    // Used doses are stored as a negative quantity: 20 becomes -20. Zero or less is stored as
    // NULL.
    const QString quantidade = l.quantidade > 0 ? getFormatedFloat(-l.quantidade) : kNULL;
    const QString data = DataInformada(l.dtLancamento) ? getFormatedDate(l.dtLancamento) : kNULL;
    const QString validade = DataInformada(l.dtValidadeVacina) ? getFormatedDate(l.dtValidadeVacina) : kNULL;
    const QString lote = TextoOuNulo(*this, l.loteVacina.trimmed());
    // Insert and update share these columns, so an alteration also sets dtFabricacaoVacina back to
    // NULL.
    TCamposSQL campos{{QStringLiteral("cdVacina"), CodigoOuNulo(l.cdVacina)},
                      {QStringLiteral("cdFase"), QString::number(l.cdFase)},
                      {QStringLiteral("cdLote"), CodigoOuNulo(l.cdLote)},
                      {QStringLiteral("dtLancamento"), data},
                      {QStringLiteral("qtVacina"), quantidade},
                      {QStringLiteral("loteVacina"), lote},
                      {QStringLiteral("dtValidadeVacina"), validade},
                      {QStringLiteral("dtFabricacaoVacina"), kNULL}};
    query.Close();
    // Any mode other than 'I' updates. The company, registration time and the two kind letters are
    // written on insert alone, so an alteration keeps them.
    if (modo == QLatin1Char('I')) {
        const QDateTime agora = QDateTime::currentDateTime();
        TCamposSQL c{{QStringLiteral("cdLancamentoVacina"), CodigoSQL(cdLancamentoVacina)},
                     {QStringLiteral("cdEmpresa"), CodigoSQL(l.cdEmpresa)},
                     {QStringLiteral("dtRegistro"), getFormatedDateTimeParts(agora.date(), agora.time())},
                     {QStringLiteral("flTipoAnimal"), QStringLiteral("'L'")},
                     {QStringLiteral("flTipoLancamento"), QStringLiteral("'U'")}};
        SQLInsert(query, QStringLiteral("emrLancamentoVacina"), c + campos);
    } else {
        SQLUpdate(query, QStringLiteral("emrLancamentoVacina"), campos,
                  {{QStringLiteral("cdLancamentoVacina"), CodigoSQL(cdLancamentoVacina)}});
    }
}

QDate TmrCustomSQL::RetornaPrimeiraMovimentacaoLote(TvdQuery& query, const QString& cdLote, const QString& cdFase,
                                                    const QString& excluido) {
    QStringList l{QStringLiteral("SELECT MIN(dtMovimentacao) FROM emrMovAnimais"), QStringLiteral("WHERE ") + FiltroEmpresa(),
                  QStringLiteral("AND cdLote = ") + CodigoSQL(cdLote), QStringLiteral("AND cdFase = ") + CodigoSQL(cdFase)};
    // Leaving one movement out tells the caller what the first date would be without it.
    if (!excluido.trimmed().isEmpty()) l << QStringLiteral("AND cdMovAnimais <> ") + CodigoSQL(excluido);
    AbreTexto(query, l);
    // MIN over no rows still returns one row, holding NULL, so the field is tested as well as
    // IsEmpty. An invalid QDate means that no dated movement was found.
    const QDate r = query.IsEmpty() || query.Fields(0).IsNull() ? QDate() : query.Fields(0).AsDate();
    query.Close();
    return r;
}
