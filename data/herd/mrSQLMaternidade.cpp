// Litters after the farrowing: piglets moved between litters, piglet deaths in the
// farrowing unit, nurse sows, and what becomes of a sow when her litter runs out.
#include "data/herd/mrCustomSQL.h"

#include "core/herd/Fases.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/sql/listas/LiteraisLista.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/LiteraisRebanho.h"

using namespace LiteraisRebanho;

namespace {

// Time comes from the clock of the machine running the program, not from the database server, and
// is read anew at each call. The nurse farrowing and covering rows below store only the current
// date in dtRegistro; the rows that use this one pass the full date and time.
QString agora(const TvdCustomSQL& sql) { return sql.getFormatedDateTime(QDateTime::currentDateTime()); }

// A counter of emrParto written onto itself plus a difference. Counters of rows written
// without them (nurse farrowings keep no donated count) start from 0.
QString contador(const QString& coluna, int diferenca) {
    // The plus sign is written only for zero and above, because QString::number already puts the
    // minus on a negative value. For nuDoado, 2 gives COALESCE(nuDoado,0)+2 and -3 gives
    // COALESCE(nuDoado,0)-3.
    return QStringLiteral("COALESCE(") + coluna + QStringLiteral(",0)") + (diferenca < 0 ? QStringLiteral("") : QStringLiteral("+")) +
           QString::number(diferenca);
}

}  // namespace

// Records a new movement and raises the counters of both farrowings with it. The counters are
// incremented in place, not recomputed, so running this twice for one movement counts its piglets
// twice. Either farrowing may be blank: its column then holds NULL and no counter is touched on
// that side.
void TmrCustomSQL::GravaMovimentoMaternidade(TvdQuery& query, const TMovimentoMaternidade& m) {
    const QString origem = CodigoOuNulo(m.cdPartoOrigem), destino = CodigoOuNulo(m.cdPartoDestino);
    SQLInsert(query, QStringLiteral("emrMovMaternidade"),
              {{QStringLiteral("cdMovMaternidade"), CodigoSQL(m.cdMovMaternidade)},
               {QStringLiteral("dtRegistro"), agora(*this)},
               {QStringLiteral("dtMovimentacao"), getFormatedDate(m.dtMovimentacao)},
               {QStringLiteral("cdPartoOrigem"), origem},
               {QStringLiteral("cdPartoDestino"), destino},
               {QStringLiteral("qtAnimais"), m.quantidade > 0 ? QString::number(m.quantidade) : QStringLiteral("NULL")},
               {QStringLiteral("flMaeDeLeite"), getFormatedString(m.flMaeDeLeite)},
               {QStringLiteral("cdEmpresa"), CodigoSQL(m.cdEmpresa)},
               {QStringLiteral("dtMediaNascimento"), getFormatedDate(m.dtMediaNascimento)},
               {QStringLiteral("PesoMedioNascimento"), PositivoOuNulo(*this, m.pesoMedioNascimento)}});
    // A quantity of zero or less has just been stored as NULL, so there is nothing to add to the
    // counters.
    if (m.quantidade <= 0) return;
    // The comparison is with the SQL text built above, not with the raw code. Without it the
    // update would run with a key of NULL.
    if (origem != QLatin1String("NULL"))
        SQLUpdate(query, QStringLiteral("emrParto"), {{QStringLiteral("nuDoado"), contador(QStringLiteral("nuDoado"), m.quantidade)}},
                  {{QStringLiteral("cdParto"), origem}});
    // When the receptor is a new nurse sow, her farrowing row must exist before this point.
    // GravaMovimentacaoLeitao therefore calls GravaMatrizMaeDeLeite first; it starts nuRecebido at
    // 0 and this update brings it up to the quantity moved.
    if (destino != QLatin1String("NULL"))
        SQLUpdate(query, QStringLiteral("emrParto"), {{QStringLiteral("nuRecebido"), contador(QStringLiteral("nuRecebido"), m.quantidade)}},
                  {{QStringLiteral("cdParto"), destino}});
}

// Changes date, quantity and possibly mean birth date of a stored movement, then shifts the
// counters by the difference. The farrowings themselves are not rewritten in the movement row, so
// m must carry the same pair that was stored, and quantidadeAnterior must be the quantity the
// counters already include.
void TmrCustomSQL::AlteraMovimentoMaternidade(TvdQuery& query, const TMovimentoMaternidade& m, int quantidadeAnterior,
                                              bool atualizaNascimento) {
    // a movement of no piglet would linger with both counters unchanged
    if (m.quantidade < 1) throw EvdErro(QStringLiteral("A quantidade de leitões deve ser maior que zero."));
    // When the birth date is not to change, the column name takes the place of a value, so the SQL
    // assigns the column to itself. The same text serves both tables below, and in each one it
    // refers to that table's own dtMediaNascimento.
    const QString nascimento = atualizaNascimento && m.dtMediaNascimento.isValid() ? getFormatedDate(m.dtMediaNascimento)
                                                                                    : QStringLiteral("dtMediaNascimento");
    SQLUpdate(query, QStringLiteral("emrMovMaternidade"),
              {{QStringLiteral("dtMovimentacao"), getFormatedDate(m.dtMovimentacao)},
               {QStringLiteral("qtAnimais"), QString::number(m.quantidade)},
               {QStringLiteral("dtMediaNascimento"), nascimento}},
              {{QStringLiteral("cdMovMaternidade"), CodigoSQL(m.cdMovMaternidade)}});
    // Only the change reaches the counters: going from 5 piglets to 3 gives -2 and takes two off
    // both sides, while an unchanged quantity adds 0.
    const int diferenca = m.quantidade - quantidadeAnterior;
    if (!m.cdPartoOrigem.trimmed().isEmpty())
        SQLUpdate(query, QStringLiteral("emrParto"), {{QStringLiteral("nuDoado"), contador(QStringLiteral("nuDoado"), diferenca)}},
                  {{QStringLiteral("cdParto"), CodigoSQL(m.cdPartoOrigem)}});
    // Only the receiving farrowing takes over the mean birth date, since the moved piglets join
    // that litter. The donor keeps the date it has.
    if (!m.cdPartoDestino.trimmed().isEmpty())
        SQLUpdate(query, QStringLiteral("emrParto"),
                  {{QStringLiteral("nuRecebido"), contador(QStringLiteral("nuRecebido"), diferenca)},
                   {QStringLiteral("dtMediaNascimento"), nascimento}},
                  {{QStringLiteral("cdParto"), CodigoSQL(m.cdPartoDestino)}});
}

// Turns a sow without a litter into a nurse sow by creating an empty covering and an empty
// farrowing for her, then marking her as lactating. The piglets are not counted here; the movement
// recorded afterwards does that. cdPartoNovo returns the code of the farrowing, which the caller
// needs as the destination of that movement.
void TmrCustomSQL::GravaMatrizMaeDeLeite(TvdQuery& query, const QString& cdParto, const QString& cdMatriz, const QString& ciclo,
                                         const QString& cdSala, const QString& nuBaia, const QDate& data, QString& cdPartoNovo) {
    const QString empresa = CodigoSQL(vdAplicacao.GetEmpresa()), matriz = CodigoSQL(cdMatriz);
    const QString cicloSQL = CodigoOuNulo(ciclo), sala = CodigoOuNulo(cdSala), baia = TextoOuNulo(*this, nuBaia);
    const QString hoje = getFormatedDate(QDate::currentDate()), dataSQL = getFormatedDate(data);
    // The new key is the highest one in use plus one, so 41 leads to 42. It is kept in a variable
    // because the farrowing below has to point to the same covering.
    const QString cobertura = QString::number(GetMaxField(query, QStringLiteral("emrCobertura"), QStringLiteral("cdCobertura")) + 1);
    // The 'S' in flMaeDeLeite on this covering is what ConsisteEstadoMatriz reads later to
    // recognise a nurse cycle, and what the movement listing uses to mark the sow with (*).
    // Without it, the cycle would be handled as an ordinary litter.
    SQLInsert(query, QStringLiteral("emrCobertura"),
              {{QStringLiteral("cdCobertura"), cobertura},
               {QStringLiteral("cdEmpresa"), empresa},
               {QStringLiteral("cdMatriz"), matriz},
               {QStringLiteral("Ciclo"), cicloSQL},
               {QStringLiteral("dtRegistro"), hoje},
               {QStringLiteral("dtCobertura"), dataSQL},
               {QStringLiteral("flMaeDeLeite"), QStringLiteral("'S'")},
               {QStringLiteral("IDCobertura"), QStringLiteral("0")},
               {QStringLiteral("flCobertaNaLactacao"), QStringLiteral("'N'")}});
    // A code given by the caller is used as it is; a blank one makes the method take the next
    // number itself, as GravaMovimentacaoLeitao does by passing an empty text.
    cdPartoNovo = cdParto.trimmed().isEmpty()
                      ? QString::number(GetMaxField(query, QStringLiteral("emrParto"), QStringLiteral("cdParto")) + 1)
                      : CodigoSQL(cdParto);
    // Nothing was born here, so live and received piglets start at 0, the weights and mean birth
    // date are NULL, and the farrowing begins and ends on the same date. nuDoado is left out,
    // which is one reason the counter expression treats NULL as 0.
    SQLInsert(query, QStringLiteral("emrParto"),
              {{QStringLiteral("cdParto"), cdPartoNovo},
               {QStringLiteral("cdEmpresa"), empresa},
               {QStringLiteral("cdMatriz"), matriz},
               {QStringLiteral("dtRegistro"), hoje},
               {QStringLiteral("dtInicioParto"), dataSQL},
               {QStringLiteral("dtFimParto"), dataSQL},
               {QStringLiteral("nuVivo"), QStringLiteral("0")},
               {QStringLiteral("nuRecebido"), QStringLiteral("0")},
               {QStringLiteral("PesoMedioNascimento"), QStringLiteral("NULL")},
               {QStringLiteral("PesoLeitegada"), QStringLiteral("NULL")},
               {QStringLiteral("dtMediaNascimento"), QStringLiteral("NULL")},
               {QStringLiteral("cdSala"), sala},
               {QStringLiteral("nuBaia"), baia},
               {QStringLiteral("cdCobertura"), cobertura},
               {QStringLiteral("Ciclo"), cicloSQL},
               {QStringLiteral("cdMovAnimais"), QStringLiteral("NULL")}});
    // Room and pen are overwritten along with the state. Leaving them blank does not keep the old
    // place of the sow but clears it.
    SQLUpdate(query, QStringLiteral("emrMatriz"),
              {{QStringLiteral("flEstadoReprodutivo"), QStringLiteral("'L'")},
               {QStringLiteral("flMaeDeLeite"), QStringLiteral("'S'")},
               {QStringLiteral("cdSala"), sala},
               {QStringLiteral("nuBaia"), baia}},
              {{QStringLiteral("cdEmpresa"), empresa}, {QStringLiteral("cdMatriz"), matriz}});
}

// Inserts the death as an animal movement tied to the farrowing through cdRelacionado. It acts
// only for mode 'I' and silently does nothing for another mode; RegistraMorteMaternidade sends
// edits to AtualizaMorteMaternidade instead.
void TmrCustomSQL::GravaMorteMaternidade(TvdQuery& query, QChar modo, const TMorteMaternidade& m) {
    if (modo != QLatin1Char('I')) return;
    // Deaths are stored as a negative quantity, so 3 dead piglets become -3, and a count of zero
    // or less becomes NULL. Queries that total them must use ABS, as the ones in this class do. No
    // counter on emrParto is raised: the number of deaths is summed from these rows.
    SQLInsert(query, QStringLiteral("emrMovAnimais"),
              {{QStringLiteral("cdMovAnimais"), CodigoSQL(m.cdMovAnimais)},
               {QStringLiteral("cdRelacionado"), CodigoSQL(m.cdParto)},
               {QStringLiteral("cdEmpresa"), CodigoSQL(m.cdEmpresa)},
               {QStringLiteral("cdFase"), QString::number(Fase::Maternidade)},
               {QStringLiteral("cdCausa"), CodigoOuNulo(m.cdCausa)},
               {QStringLiteral("flTipo"), getFormatedString(QString(QLatin1Char(TipoMovimento::Morte)))},
               {QStringLiteral("dtRegistro"), agora(*this)},
               {QStringLiteral("dtMovimentacao"), getFormatedDate(m.dtMovimentacao)},
               {QStringLiteral("dtNascimento"), getFormatedDate(m.dtNascimento)},
               {QStringLiteral("qtAnimais"), m.mortos > 0 ? getFormatedFloat(-m.mortos) : QStringLiteral("NULL")},
               {QStringLiteral("cdFuncionario"), CodigoOuNulo(m.cdFuncionario)},
               {QStringLiteral("Hora"), HoraOuNula(*this, m.hora)},
               {QStringLiteral("flPalm"), MarcaOrigem(m.marcaOrigem)}});
}

void TmrCustomSQL::AtualizaMorteMaternidade(TvdQuery& query, const TMorteMaternidade& m) {
    // The farrowing, company, phase, type, registration time and origin mark stay as first
    // recorded, so an edit cannot carry a death over to another litter. The sign rule for the
    // quantity is the same as on insertion.
    SQLUpdate(query, QStringLiteral("emrMovAnimais"),
              {{QStringLiteral("cdCausa"), CodigoOuNulo(m.cdCausa)},
               {QStringLiteral("dtMovimentacao"), getFormatedDate(m.dtMovimentacao)},
               {QStringLiteral("dtNascimento"), getFormatedDate(m.dtNascimento)},
               {QStringLiteral("qtAnimais"), m.mortos > 0 ? getFormatedFloat(-m.mortos) : QStringLiteral("NULL")},
               {QStringLiteral("cdFuncionario"), CodigoOuNulo(m.cdFuncionario)},
               {QStringLiteral("Hora"), HoraOuNula(*this, m.hora)}},
              {{QStringLiteral("cdMovAnimais"), CodigoSQL(m.cdMovAnimais)}});
}

// Settles the state of the sow from the balance left in her litter. Any balance other than 0
// leaves her lactating. At 0 she becomes pregnant, empty or stays lactating, depending on a later
// covering, on whether this was a nurse cycle and on the answers from perguntas. An interrupted
// question leaves through EAbortSilencioso, so the caller must be ready to undo what ran before
// it.
void TmrCustomSQL::ConsisteEstadoMatriz(TvdQuery& query, const QString& cdParto, int saldo, const QDate& ultimaData, bool pergunta,
                                        const TPerguntasMaternidade& perguntas) {
    const QString parto = CodigoSQL(cdParto);
    // The left joins keep the farrowing even when its covering or sow is missing. A missing
    // covering gives no nurse flag, so the cycle then counts as an ordinary one.
    AbreTexto(query, {QStringLiteral("SELECT P.cdCobertura, P.cdMatriz, P.Ciclo, P.nuRecebido, C.flMaeDeLeite, M.Id1"),
                      QStringLiteral("FROM (emrParto AS P LEFT JOIN emrCobertura AS C ON P.cdCobertura = C.cdCobertura)"),
                      QStringLiteral("LEFT JOIN emrMatriz AS M ON P.cdMatriz = M.cdMatriz"), QStringLiteral("WHERE P.cdParto = ") + parto});
    // a farrowing already gone leaves no sow to settle
    if (query.IsEmpty()) return;
    const QString cobertura = CodigoOuNulo(query.FieldByName(QStringLiteral("cdCobertura")).AsString());
    const QString matriz = CodigoSQL(query.FieldByName(QStringLiteral("cdMatriz")).AsString());
    const TvdField campoCiclo = query.FieldByName(QStringLiteral("Ciclo"));
    // A missing cycle stays an empty text instead of becoming 0. Otherwise the search for the next
    // covering below would look for cycle 1.
    const QString ciclo = campoCiclo.IsNull() ? QString() : QString::number(campoCiclo.AsInteger());
    // This is the running counter on the farrowing, not a sum of the movements. Piglets of a
    // removed or reduced movement must be taken off it before this method runs, or the nurse sow
    // branch below will not see 0.
    const qint64 recebidos = query.FieldByName(QStringLiteral("nuRecebido")).AsInteger();
    const bool cicloMaeDeLeite = query.FieldByName(QStringLiteral("flMaeDeLeite")).AsString().trimmed() == QLatin1String("S");
    const QString id1 = query.FieldByName(QStringLiteral("Id1")).AsString().trimmed();
    // The same query object runs the statements that follow, so all the fields needed later have
    // been copied out by now.
    query.Close();

    // Runs for any balance and before the outcome is decided. The method can run again and again
    // for the same litter, and the end of it may add a generated weaning for this same covering.
    if (cobertura != QLatin1String("NULL")) ExcluiDesmameAutomatico(query, cobertura);

    // The last two defaults are column names without quotes, so the final update assigns those
    // columns to themselves and leaves them unchanged unless a branch below puts a quoted value
    // in.
    QString estado = QStringLiteral("'L'"), maeDeLeite = QStringLiteral("flMaeDeLeite"), lactanteCoberta = QStringLiteral("flLactanteCoberta");
    if (saldo == 0) {
        bool desmameFinal = false;
        bool proximaCobertura = false;
        // A covering in the next cycle shows that the sow has already moved on: for a farrowing of
        // cycle 3 the search is for cycle 4, taking the earliest by date.
        if (!ciclo.isEmpty()) {
            AbreTexto(query, {QStringLiteral("SELECT FIRST 1 cdCobertura, dtCobertura FROM emrCobertura"),
                              QStringLiteral("WHERE cdMatriz = ") + matriz + QStringLiteral(" AND Ciclo = ") + QString::number(ciclo.toLongLong() + 1),
                              QStringLiteral("ORDER BY dtCobertura, cdCobertura")});
            proximaCobertura = !query.IsEmpty();
        }
        // Tested first because a later covering settles the matter: she is pregnant, whatever kind
        // of cycle this was, and no question is asked.
        if (proximaCobertura) {
            const QString cdProxima = QString::number(query.FieldByName(QStringLiteral("cdCobertura")).AsInteger());
            const QDate dtProxima = query.FieldByName(QStringLiteral("dtCobertura")).AsDate();
            query.Close();
            estado = QStringLiteral("'G'");
            maeDeLeite = QStringLiteral("'N'");
            // the litter ran out before she was covered again: not a covering during lactation
            if (ultimaData.isValid() && dtProxima.isValid() && ultimaData < dtProxima) {
                // The comparison is strict. A litter that ran out on the 8th, with the covering on
                // the 10th, clears the flag on both sow and covering; the same day, or a missing
                // date, leaves both as they were.
                lactanteCoberta = QStringLiteral("'N'");
                SQLUpdate(query, QStringLiteral("emrCobertura"), {{QStringLiteral("flCobertaNaLactacao"), QStringLiteral("'N'")}},
                          {{QStringLiteral("cdCobertura"), cdProxima}});
            }
            desmameFinal = true;
        } else if (cicloMaeDeLeite && recebidos == 0) {
            query.Close();
            // the message key of this question already names another text, so the text
            // itself is what gets translated
            const QString texto = SubstituiParametros(
                Traduz(QStringLiteral("Ao excluir esse recebimento de leitões, a matriz \"%p\" deixará de ser mãe de leite. "
                                      "Tem certeza que deseja continuar? ")),
                {id1});
            // A missing callback counts as a refusal, so the nurse farrowing is not deleted
            // without an explicit yes.
            if (!perguntas.confirma || !perguntas.confirma(texto)) throw EAbortSilencioso();
            estado = QStringLiteral("'V'");
            maeDeLeite = QStringLiteral("'N'");
            // The farrowing goes before the covering because it holds the covering's code.
            // desmameFinal stays false here: with the whole nurse cycle removed, there is nothing
            // left to wean.
            SQLDelete(query, QStringLiteral("emrParto"), {{QStringLiteral("cdParto"), parto}});
            if (cobertura != QLatin1String("NULL"))
                SQLDelete(query, QStringLiteral("emrCobertura"), {{QStringLiteral("cdCobertura"), cobertura}});
        } else if (pergunta) {
            query.Close();
            // Three outcomes: no answer aborts, 'V' closes the lactation and records a weaning,
            // and another answer keeps her lactating without piglets, with the flags untouched.
            const QChar decisao = DecideMatrizSemLeitoes(perguntas.matrizSemLeitoes, id1, true);
            if (decisao.isNull()) throw EAbortSilencioso();
            if (decisao == QLatin1Char('V')) {
                estado = QStringLiteral("'V'");
                maeDeLeite = QStringLiteral("'N'");
                lactanteCoberta = QStringLiteral("'N'");
                desmameFinal = true;
            }
        } else {
            // With no question wanted, the outcome is the same as the answer 'V' above.
            query.Close();
            estado = QStringLiteral("'V'");
            maeDeLeite = QStringLiteral("'N'");
            lactanteCoberta = QStringLiteral("'N'");
            desmameFinal = true;
        }
        // Runs after the choice is made, so a sow kept lactating or a deleted nurse cycle gets no
        // final weaning row.
        if (desmameFinal) ConsisteMovimentosMaternidade(query, matriz, parto, cobertura, ciclo, ultimaData);
    }
    SQLUpdate(query, QStringLiteral("emrMatriz"),
              {{QStringLiteral("flEstadoReprodutivo"), estado},
               {QStringLiteral("flMaeDeLeite"), maeDeLeite},
               {QStringLiteral("flLactanteCoberta"), lactanteCoberta}},
              {{QStringLiteral("cdMatriz"), matriz}});
    // Comes last, when the weaning rows and the new state of the sow are already written.
    AtualizaDesmameRelatorio(query, matriz);
}

// Closes a lactation whose litter reached zero with a final weaning record. A partial weaning
// dated the same day is turned into the final one; otherwise a new row with no weaned piglets is
// inserted. The totals are summed from the movement rows, not taken from the counters on emrParto.
void TmrCustomSQL::ConsisteMovimentosMaternidade(TvdQuery& query, const QString& cdMatriz, const QString& cdParto,
                                                 const QString& cdCobertura, const QString& ciclo, const QDate& data) {
    const QString parto = CodigoSQL(cdParto), cobertura = CodigoOuNulo(cdCobertura);
    // RDB$DATABASE is Firebird's one-row system table, so the three sums come back together in a
    // single row. COALESCE turns the sum of no rows into 0, and ABS undoes the negative sign of
    // deaths: -2 and -1 give 3.
    AbreTexto(query, {QStringLiteral("SELECT"),
                      QStringLiteral(" (SELECT COALESCE(SUM(qtAnimais),0) FROM emrMovMaternidade WHERE cdPartoOrigem = ") + parto +
                          QStringLiteral(") AS Doados,"),
                      QStringLiteral(" (SELECT COALESCE(SUM(qtAnimais),0) FROM emrMovMaternidade WHERE cdPartoDestino = ") + parto +
                          QStringLiteral(") AS Recebidos,"),
                      QStringLiteral(" (SELECT COALESCE(SUM(ABS(qtAnimais)),0) FROM emrMovAnimais WHERE cdRelacionado = ") + parto +
                          QStringLiteral(" AND flTipo = 'O' AND cdFase = 2) AS Mortos"),
                      QStringLiteral("FROM RDB$DATABASE")});
    const QString doados = QString::number(query.FieldByName(QStringLiteral("Doados")).AsInteger());
    const QString recebidos = QString::number(query.FieldByName(QStringLiteral("Recebidos")).AsInteger());
    const QString mortos = QString::number(query.FieldByName(QStringLiteral("Mortos")).AsInteger());

    AbreTexto(query, {QStringLiteral("SELECT MAX(cdDesmame) AS CodDesmame, MAX(dtDesmame) as MaxDataDesmame"),
                      QStringLiteral("FROM emrDesmame"),
                      QStringLiteral("WHERE cdCobertura = ") + cobertura + QStringLiteral(" AND flDesmameParcial = 'S'")});
    // An aggregate without GROUP BY returns one row even when nothing matches, so a missing
    // partial weaning shows as a NULL code and not as an empty query.
    const TvdField codParcial = query.FieldByName(QStringLiteral("CodDesmame"));
    const QDate dataParcial = query.FieldByName(QStringLiteral("MaxDataDesmame")).AsDate();
    // Only a partial weaning on the very day the litter ended is promoted. One from an earlier day
    // stays partial and the final row is added beside it.
    if (!codParcial.IsNull() && dataParcial.isValid() && dataParcial == data) {
        const QString codigo = QString::number(codParcial.AsInteger());
        query.Close();
        SQLUpdate(query, QStringLiteral("emrDesmame"),
                  {{QStringLiteral("nuRecebido"), recebidos},
                   {QStringLiteral("nuDoado"), doados},
                   {QStringLiteral("nuMorto"), mortos},
                   {QStringLiteral("flDesmameParcial"), QStringLiteral("'N'")}},
                  {{QStringLiteral("cdDesmame"), codigo}});
        return;
    }
    query.Close();
    const QString desmame = QString::number(GetMaxField(query, QStringLiteral("emrDesmame"), QStringLiteral("cdDesmame")) + 1);
    // nuDesmamado is 0 because the litter ended through transfers, deaths or earlier partial
    // weanings, not by weaning piglets now. flGeradoAutomaticamente tells this row apart from a
    // weaning entered by a user.
    SQLInsert(query, QStringLiteral("emrDesmame"),
              {{QStringLiteral("cdEmpresa"), CodigoSQL(vdAplicacao.GetEmpresa())},
               {QStringLiteral("cdDesmame"), desmame},
               {QStringLiteral("cdMatriz"), CodigoSQL(cdMatriz)},
               {QStringLiteral("dtRegistro"), agora(*this)},
               {QStringLiteral("dtDesmame"), getFormatedDate(data)},
               {QStringLiteral("nuDesmamado"), QStringLiteral("0")},
               {QStringLiteral("nuRecebido"), recebidos},
               {QStringLiteral("nuDoado"), doados},
               {QStringLiteral("nuMorto"), mortos},
               {QStringLiteral("cdCobertura"), cobertura},
               {QStringLiteral("flDesmameParcial"), QStringLiteral("'N'")},
               {QStringLiteral("Ciclo"), CodigoOuNulo(ciclo)},
               {QStringLiteral("flGeradoAutomaticamente"), QStringLiteral("'S'")}});
}

// Leaves the query open on the movements found and tells whether there are any. Blank codes and
// dates not informed drop their filter, and both date limits are inclusive.
bool TmrCustomSQL::RetornaMovimentosMaternidade(TvdQuery& query, const QString& cdPartoDestino, const QString& cdMovMaternidade,
                                                const QDate& inicio, const QDate& fim) {
    QStringList l;
    // MaeDeLeite holds the identification of the receiving sow in any movement, whether or not she
    // is a nurse sow. The left joins keep movements with only one side, whose missing sow comes
    // back as NULL.
    l << QStringLiteral("SELECT MM.*, MD.Id1 AS MaeDeLeite, MO.Id1 AS MatrizOrigem,")
      << QStringLiteral("MD.cdMatriz AS cdMatrizReceptora, MO.cdMatriz AS cdMatrizDoadora,")
      << GetSQLInt(GetSQLDiferencaDias(QStringLiteral("MM.dtMovimentacao"), QStringLiteral("MM.dtMediaNascimento"))) +
             QStringLiteral(" AS IdadeMedia")
      << QStringLiteral("FROM ((((emrMovMaternidade AS MM LEFT JOIN emrParto AS PO ON MM.cdPartoOrigem = PO.cdParto)")
      << QStringLiteral("LEFT JOIN emrParto AS PD ON MM.cdPartoDestino = PD.cdParto)")
      << QStringLiteral("LEFT JOIN emrMatriz AS MO ON PO.cdMatriz = MO.cdMatriz)")
      << QStringLiteral("LEFT JOIN emrMatriz AS MD ON PD.cdMatriz = MD.cdMatriz)") << QStringLiteral("WHERE MM.") + FiltroEmpresa();
    if (!cdPartoDestino.trimmed().isEmpty()) l << QStringLiteral("AND MM.cdPartoDestino =") + CodigoSQL(cdPartoDestino);
    if (!cdMovMaternidade.trimmed().isEmpty()) l << QStringLiteral("AND MM.cdMovMaternidade =") + CodigoSQL(cdMovMaternidade);
    if (DataInformada(inicio)) l << QStringLiteral("AND MM.dtMovimentacao >=") + getFormatedDate(inicio);
    if (DataInformada(fim)) l << QStringLiteral("AND MM.dtMovimentacao <=") + getFormatedDate(fim);
    l << QStringLiteral("ORDER BY MM.dtMovimentacao, MO.Id1");
    AbreTexto(query, l);
    return !query.IsEmpty();
}

// Only builds the statement into sql, replacing what the list held; running it is left to the
// caller. Side 1 of the joins is the donor and side 2 the receptor, each with its own farrowing,
// covering, sow and breed.
void TmrCustomSQL::RetornaMovimentosMaeDeLeite(QStringList& sql, const QString& cdDoadora, const QDate& inicio, const QDate& fim,
                                               const QString& cdReceptora, const QString& ordem, bool identificacaoCompleta) {
    const QString concat = GetSQLConcat();
    const auto matriz = [&](const QString& m, const QString& r, const QString& c) {
        // The full identification needs the breed alias as well, which is why emrRaca is joined
        // once for each side.
        const QString id = identificacaoCompleta ? RetornaIdentificacaoAnimal(m, r) : m + QStringLiteral(".Id1");
        // typed branches: two bare literals make a CHAR padded to the longer one
        return id + concat + QStringLiteral(" IIF(") + c + QStringLiteral(".flMaeDeLeite='S',") + ComoTexto(QStringLiteral("' (*)'"), 4) +
               QStringLiteral(",") + ComoTexto(QStringLiteral("''"), 4) + QStringLiteral(")");
    };
    const QString maeDeLeite = ComoTexto(TextoTraduzido(QStringLiteral("Mãe de leite")));
    sql.clear();
    // In TextoMaeDeLeite, a movement linked to a weaning shows the text for automatic generation
    // even if a nurse sow is involved; the nurse text comes second, and an empty text is the last
    // resort.
    sql << QStringLiteral("SELECT MM.*,")
        << matriz(QStringLiteral("M1"), QStringLiteral("R1"), QStringLiteral("C1")) + QStringLiteral(" AS MatrizDoadora,")
        << matriz(QStringLiteral("M2"), QStringLiteral("R2"), QStringLiteral("C2")) + QStringLiteral(" AS MatrizReceptora,")
        << QStringLiteral("P1.cdParto AS cdPartoMatrizDoadora, P2.cdParto AS cdPartoMatrizReceptora,")
        << QStringLiteral("M1.cdMatriz AS cdMatrizDoadora, M2.cdMatriz AS cdMatrizReceptora,")
        << QStringLiteral("IIF(MM.cdDesmame IS NOT NULL, ") + ComoTexto(TextoTraduzido(QStringLiteral("Gerado automaticamente pelo desmame"))) +
               QStringLiteral(", IIF((C1.flMaeDeLeite = 'S') OR (C2.flMaeDeLeite = 'S'), '(*)  '") + concat + maeDeLeite +
               QStringLiteral(", ") + ComoTexto(QStringLiteral("''")) + QStringLiteral(")) AS TextoMaeDeLeite,")
        << QStringLiteral("C2.flMaeDeLeite AS flMaeDeLeiteReceptora, P2.cdSala, P2.nuBaia,")
        << ComoTexto(getFormatedString(RetornaNomeFase(2))) + QStringLiteral(" AS nmFase")
        << QStringLiteral("FROM ((((((((emrMovMaternidade AS MM")
        << QStringLiteral("LEFT JOIN emrParto AS P1 ON MM.cdPartoOrigem = P1.cdParto)")
        << QStringLiteral("LEFT JOIN emrCobertura AS C1 ON P1.cdCobertura = C1.cdCobertura)")
        << QStringLiteral("LEFT JOIN emrMatriz AS M1 ON P1.cdMatriz = M1.cdMatriz)")
        << QStringLiteral("LEFT JOIN emrRaca AS R1 ON M1.cdRaca = R1.cdRaca)")
        << QStringLiteral("LEFT JOIN emrParto AS P2 ON MM.cdPartoDestino = P2.cdParto)")
        << QStringLiteral("LEFT JOIN emrCobertura AS C2 ON P2.cdCobertura = C2.cdCobertura)")
        << QStringLiteral("LEFT JOIN emrMatriz AS M2 ON P2.cdMatriz = M2.cdMatriz)")
        << QStringLiteral("LEFT JOIN emrRaca AS R2 ON M2.cdRaca = R2.cdRaca)") << QStringLiteral("WHERE MM.") + FiltroEmpresa();
    const bool doadora = !cdDoadora.trimmed().isEmpty(), receptora = !cdReceptora.trimmed().isEmpty();
    // With both sows given the filter is an OR. For donor 7 and receptor 9 it returns 7 to 9, but
    // also 7 to 3 and 4 to 9. Passing the same sow twice therefore lists what she gave and what
    // she received.
    if (doadora && receptora)
        sql << QStringLiteral("AND ((M1.cdMatriz =") + CodigoSQL(cdDoadora) + QStringLiteral(") OR (M2.cdMatriz =") +
                   CodigoSQL(cdReceptora) + QStringLiteral("))");
    else if (doadora)
        sql << QStringLiteral("AND M1.cdMatriz =") + CodigoSQL(cdDoadora);
    else if (receptora)
        sql << QStringLiteral("AND M2.cdMatriz =") + CodigoSQL(cdReceptora);
    if (DataInformada(inicio)) sql << QStringLiteral("AND MM.dtMovimentacao >=") + getFormatedDate(inicio);
    if (DataInformada(fim)) sql << QStringLiteral("AND MM.dtMovimentacao <=") + getFormatedDate(fim);
    // The order arrives as text and becomes part of the statement, so it goes through
    // OrdemVerificada first. When blank, the rows come in no defined order.
    if (!ordem.trimmed().isEmpty()) sql << QStringLiteral("ORDER BY ") + ListaSQL::OrdemVerificada(ordem);
}

// Finds sows that gave piglets to this farrowing and have since entered another cycle, with the
// covering of their current one. A sow that donated in cycle 3 and now has nuCiclos 4 is returned
// with her cycle 4 covering; one still in cycle 3 is not. Since cdCobertura is part of the
// grouping, two coverings in the current cycle give two rows.
void TmrCustomSQL::RetornaMatrizesDoadorasCobertura(TvdQuery& query, const QString& cdPartoDestino) {
    AbreTexto(query,
              {QStringLiteral(" SELECT M.cdMatriz,M.id1, Cob.cdCobertura, Cob.dtCob  FROM ((((emrMatriz AS M"),
               QStringLiteral("INNER JOIN emrCobertura AS C ON M.cdMatriz = C.cdMatriz)"),
               QStringLiteral("INNER JOIN emrParto AS P ON C.cdCobertura = P.cdCobertura)"),
               QStringLiteral("INNER JOIN emrMovMaternidade AS MM ON MM.cdPartoOrigem = P.cdParto)"),
               QStringLiteral("INNER JOIN (SELECT cdMatriz, Ciclo, cdCobertura, MAX(dtCobertura) AS dtCob"),
               QStringLiteral("FROM emrCobertura GROUP BY cdMatriz, Ciclo, cdCobertura) AS Cob"),
               QStringLiteral("ON Cob.cdMatriz = M.cdMatriz AND Cob.Ciclo = M.nuCiclos)"),
               QStringLiteral("WHERE MM.cdPartoDestino= ") + CodigoSQL(cdPartoDestino) + QStringLiteral(" AND M.nuCiclos <> C.Ciclo ")});
}

// Totals the dead piglets of one farrowing from the movement rows, using the same phase and type
// as the weaning totals. Rows of -2 and -1 count as 3, and a row with a NULL quantity adds
// nothing.
int TmrCustomSQL::ContaMortesMaternidadeParto(TvdQuery& query, const QString& cdParto) {
    AbreTexto(query, {QStringLiteral("SELECT tbl1.*"), QStringLiteral("FROM ("), QStringLiteral("   SELECT SUM(ABS(qtAnimais)) AS Leitoes"),
                      QStringLiteral("   FROM emrMovAnimais"), QStringLiteral("   WHERE cdFase = 2"), QStringLiteral("   AND flTipo ='O'"),
                      QStringLiteral("   AND cdRelacionado =") + CodigoSQL(cdParto), QStringLiteral(") AS tbl1")});
    return query.IsEmpty() ? 0 : static_cast<int>(query.FieldByName(QStringLiteral("Leitoes")).AsInteger());
}
