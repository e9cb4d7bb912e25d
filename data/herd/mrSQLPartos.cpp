// Farrowings: the save with everything that follows from it, the litter's weighted mean
// birth data and balance, and the farrowing lists of the hub, the nurse-sow forms and the
// sow card. Only real farrowings (covering not marked as a nurse cycle) are listed as such.
#include "data/herd/mrCustomSQL.h"

#include "core/herd/Integradora.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/listas/LiteraisLista.h"
#include "data/herd/ContadoresPainel.h"
#include "data/herd/ContextoGranja.h"
#include "data/herd/LiteraisRebanho.h"

#include <cmath>

using namespace LiteraisRebanho;

// The caller chooses the farrowing code beforehand, since the birth movement refers to it before
// the emrParto row exists. The order matters: the movement comes first because its code goes into
// the farrowing row, then the row itself, then the sow's state, then the weaning report.
// cdMovAnimais is an output and comes back as SQL text, either a number or the word NULL.
void TmrCustomSQL::GravaParto(TvdQuery& query, const TParto& p, QString& cdMovAnimais) {
    const QString parto = CodigoSQL(p.cdParto), empresa = CodigoSQL(p.cdEmpresa), matriz = CodigoSQL(p.cdMatriz);
    const QString cobertura = CodigoOuNulo(p.cdCobertura), cicloSQL = CodigoOuNulo(p.ciclo);
    const QString registro = getFormatedDateTime(QDateTime::currentDateTime());
    const QString inicio = getFormatedDate(p.dtInicioParto);
    // A farrowing saved without an end date is taken to end on the day it began, so dtFimParto
    // gets a date even then.
    const QString fim = DataInformada(p.dtFimParto) ? getFormatedDate(p.dtFimParto) : inicio;
    const QString leitegada = PositivoOuNulo(*this, p.pesoLeitegada);
    // The mean birth weight divides the litter weight by the live piglets: 18 kg with 12 alive
    // gives 1.5. With none alive the whole weight is kept, which avoids a division by zero, and
    // without a positive litter weight the column is NULL rather than 0.
    const QString pesoMedio =
        p.pesoLeitegada > 0 ? getFormatedFloat(p.nuVivo > 0 ? p.pesoLeitegada / p.nuVivo : p.pesoLeitegada) : QStringLiteral("NULL");
    const QString marca = MarcaOrigem(p.marcaOrigem);
    // Counts go into the statement as text, with negative numbers raised to 0.
    const auto contagem = [](int n) { return QString::number(n > 0 ? n : 0); };
    // The count of low-viability piglets is stored when the farm setting is 'S'. Otherwise the
    // column is NULL, which keeps "not recorded" apart from a counted 0.
    const QString abaixo = ContextoGranja.flLeitoesBaixaViabilidade == QLatin1String("S") ? contagem(p.nuLeitoesAbaixo) : QStringLiteral("NULL");
    const QString sala = CodigoOuNulo(p.cdSala);
    const QString horaIni = HoraOuNula(*this, p.horaInicio), horaFin = HoraOuNula(*this, p.horaFim);

    // This is the SQL word NULL, not an empty string, because the variable is placed as it stands
    // in the insert below. It keeps this value when no piglet was born alive.
    cdMovAnimais = QStringLiteral("NULL");
    if (p.nuVivo > 0) {
        // the piglets enter the farrowing unit with no lot
        TMovimentoAnimais mov;
        // The piglets enter stock on the day farrowing began, the same date that is stored as
        // dtInicioParto and as the first dtMediaNascimento.
        mov.dtMovimentacao = p.dtInicioParto;
        mov.cdFase = QString::number(Fase::Maternidade);
        mov.qtAnimais = p.nuVivo;
        // Without a positive litter weight the movement keeps the default Peso of its type.
        if (p.pesoLeitegada > 0) mov.Peso = p.pesoLeitegada;
        mov.flTipo = QString(QLatin1Char(TipoMovimento::Nascidos));
        mov.cdRelacionado = parto;
        // The insert returns the code of the new movement, which links the farrowing row to the
        // entry of its piglets.
        cdMovAnimais = QString::number(InsereMovimentoAnimais(query, mov));
    }
    // a farrowing with no live piglet is weaned at once
    if (p.nuVivo == 0) InsereDesmameAutomaticoParto(query, p);
    // The transfer counters start at 0 and the mean birth date starts as the farrowing date.
    // PesoMedioNascimento and dtMediaNascimento are first values: AtualizaNascimentoMedioParto
    // rewrites both from the movements. dtRegistro holds the moment of saving and breaks ties
    // between farrowings of the same day in RetornaPartos.
    SQLInsert(query, QStringLiteral("emrParto"),
              {{QStringLiteral("cdParto"), parto},
               {QStringLiteral("cdEmpresa"), empresa},
               {QStringLiteral("cdMovAnimais"), cdMovAnimais},
               {QStringLiteral("cdFuncionario"), CodigoOuNulo(p.cdFuncionario)},
               {QStringLiteral("cdSala"), sala},
               {QStringLiteral("nuBaia"), TextoOuNulo(*this, p.nuBaia)},
               {QStringLiteral("cdTipoParto"), CodigoOuNulo(p.cdTipoParto)},
               {QStringLiteral("cdMatriz"), matriz},
               {QStringLiteral("dtRegistro"), registro},
               {QStringLiteral("dtInicioParto"), inicio},
               {QStringLiteral("dtFimParto"), fim},
               {QStringLiteral("horaInicioParto"), horaIni},
               {QStringLiteral("horaFimParto"), horaFin},
               {QStringLiteral("PesoMatriz"), PositivoOuNulo(*this, p.pesoMatriz)},
               {QStringLiteral("EspessuraToucinhoMatriz"), PositivoOuNulo(*this, p.espessuraToucinho)},
               {QStringLiteral("ScoreCorporal"), p.scoreCorporal ? QString::number(*p.scoreCorporal) : QStringLiteral("NULL")},
               {QStringLiteral("PesoLeitegada"), leitegada},
               {QStringLiteral("nuMumificado"), contagem(p.nuMumificado)},
               {QStringLiteral("nuNatimorto"), contagem(p.nuNatimorto)},
               {QStringLiteral("nuMortoAoNascer"), contagem(p.nuMortoAoNascer)},
               {QStringLiteral("nuLeitoesAbaixo"), abaixo},
               {QStringLiteral("nuVivo"), contagem(p.nuVivo)},
               {QStringLiteral("nuDoado"), QStringLiteral("0")},
               {QStringLiteral("nuRecebido"), QStringLiteral("0")},
               {QStringLiteral("Obs"), TextoOuNulo(*this, p.obs)},
               {QStringLiteral("cdCobertura"), cobertura},
               {QStringLiteral("PesoMedioNascimento"), pesoMedio},
               {QStringLiteral("dtMediaNascimento"), inicio},
               {QStringLiteral("Ciclo"), cicloSQL},
               {QStringLiteral("flPalm"), marca}});
    bool ficouVazia = false;
    // The live count goes through contagem so that it arrives as plain digits, because the called
    // method compares it with the text "0". The answer in ficouVazia is not used here.
    AtualizaEstadoMatriz(query, p.cdEmpresa, p.cdMatriz, contagem(p.nuVivo), p.cdSala, p.nuBaia, ficouVazia);
    AtualizaDesmameRelatorio(query, p.cdMatriz);
}

// Sets the sow's reproductive state from the live count, which is received as text. After
// trimming, exactly "0" gives state 'V' and reports true in ficouVazia; any other text, even an
// empty one, gives 'L'.
void TmrCustomSQL::AtualizaEstadoMatriz(TvdQuery& query, const QString& cdEmpresa, const QString& cdMatriz, const QString& vivos,
                                        const QString& cdSala, const QString& nuBaia, bool& ficouVazia) {
    ficouVazia = vivos.trimmed() == QLatin1String("0");
    // The alert counter has to be read before the update. Read afterwards, it would already
    // reflect the new state, and the adjustment at the end would have no earlier value to work
    // from.
    const int antes = ContadorAlertaMatriz(query, cdMatriz);
    // Room and pen are written together with the state, so a caller that means to keep the sow's
    // place must pass her current room and pen again.
    SQLUpdate(query, QStringLiteral("emrMatriz"),
              {{QStringLiteral("flEstadoReprodutivo"), ficouVazia ? QStringLiteral("'V'") : QStringLiteral("'L'")},
               {QStringLiteral("cdSala"), CodigoOuNulo(cdSala)},
               {QStringLiteral("nuBaia"), TextoOuNulo(*this, nuBaia)}},
              {{QStringLiteral("cdEmpresa"), CodigoSQL(cdEmpresa)}, {QStringLiteral("cdMatriz"), CodigoSQL(cdMatriz)}});
    AjustaContadoresAlerta(*this, query, cdMatriz, antes);
}

// Opens the litter's history as entries and exits summed by date. The inner cdTipo tells the
// sources apart: 1 the farrowing, 2 piglets given away, 3 piglets received, 4 type 'O' movements
// and 5 weaning movements. Transfers out are negated here, while sources 4 and 5 keep the sign
// stored in the table, so they count as exits when that quantity is negative.
void TmrCustomSQL::RetornaEventosSaldoParto(TvdQuery& query, const QString& cdParto) {
    // The same code filters all five branches. Weanings have no farrowing code of their own, so
    // they are reached through the covering that emrDesmame and emrParto share.
    const QString p = CodigoSQL(cdParto);
    // The farrowing has its own group and sorts ahead of the other events of its date, so the
    // litter exists before anything is taken from it. UNION drops identical rows, and the cod and
    // cdTipo columns keep two equal transfers from being merged. For a nurse farrowing, nuRecebido
    // 12 with 5 piglets received by movement leaves 7 in the opening quantity. SomaEntrada adds
    // date serial times head: 10 piglets on day 45000 give 450000.
    AbreTexto(query,
              {QStringLiteral("SELECT DataOperacao,"), QStringLiteral("SUM(IIF(quantidade > 0,quantidade,0)) as qtEntrada,"),
               QStringLiteral("SUM(IIF(quantidade < 0,ABS(quantidade),0)) as qtSaida,"),
               QStringLiteral("SUM(IIF(quantidade > 0,") + GetSQLDateToFloat(QStringLiteral("dataNascimento")) +
                   QStringLiteral(" * quantidade,0)) as SomaEntrada,"),
               QStringLiteral("SUM(IIF(quantidade > 0,PesoTotal,0)) as SomaPeso"), QStringLiteral("FROM ("),
               // a nurse farrowing starts with the piglets given to her counter with no movement row,
               // born on her litter's mean birth date
               QStringLiteral("SELECT P.cdParto as cod, 1 as cdTipo, P.dtInicioParto as dataOperacao,"),
               QStringLiteral("IIF(C.flMaeDeLeite = 'S', COALESCE(P.dtMediaNascimento, P.dtInicioParto), P.dtInicioParto) AS dataNascimento,"),
               QStringLiteral("COALESCE(P.nuVivo, 0) + IIF(C.flMaeDeLeite = 'S', MAXVALUE(0, COALESCE(P.nuRecebido, 0) - "
                              "COALESCE((SELECT SUM(MM.qtAnimais) FROM emrMovMaternidade AS MM WHERE MM.cdPartoDestino = P.cdParto), 0)), 0)"
                              " as Quantidade, P.PesoLeitegada as PesoTotal"),
               QStringLiteral("FROM emrParto AS P LEFT JOIN emrCobertura AS C ON C.cdCobertura = P.cdCobertura WHERE P.cdParto=") + p,
               QStringLiteral("UNION"),
               QStringLiteral("SELECT cdMovMaternidade as cod, 2 as cdTipo, dtMovimentacao as dataOperacao, dtMediaNascimento AS dataNascimento, "
                              "qtAnimais*-1 as Quantidade, (PesoMedioNascimento*qtAnimais) as PesoTotal"),
               QStringLiteral("FROM emrMovMaternidade WHERE cdPartoOrigem=") + p, QStringLiteral("UNION"),
               QStringLiteral("SELECT cdMovMaternidade as cod, 3 as cdTipo, dtMovimentacao as dataOperacao, dtMediaNascimento AS dataNascimento, "
                              "qtAnimais as Quantidade, (PesoMedioNascimento*qtAnimais) as PesoTotal"),
               QStringLiteral("FROM emrMovMaternidade WHERE cdPartoDestino=") + p, QStringLiteral("UNION"),
               QStringLiteral("SELECT cdMovAnimais as cod, 4 as cdTipo, dtMovimentacao as dataOperacao, dtNascimento AS dataNascimento, "
                              "qtAnimais as Quantidade, peso as PesoTotal"),
               QStringLiteral("FROM emrMovAnimais WHERE cdRelacionado=") + p + QStringLiteral(" and flTipo = 'O' and cdFase = 2"),
               QStringLiteral("UNION"),
               QStringLiteral("SELECT M.cdMovAnimais as cod, 5 as cdTipo, M.dtMovimentacao as dataOperacao, M.dtNascimento AS dataNascimento, "
                              "M.qtAnimais as Quantidade, M.Peso as PesoTotal"),
               QStringLiteral("FROM emrMovAnimais AS M INNER JOIN"),
               QStringLiteral("(emrDesmame AS D INNER JOIN emrParto AS P ON D.cdCobertura = P.cdCobertura)"),
               QStringLiteral("ON M.cdRelacionado = D.cdDesmame"), QStringLiteral("WHERE M.") + FiltroEmpresa(),
               QStringLiteral("and M.cdFase = 2"), QStringLiteral("and M.flTipo = 'D' "), QStringLiteral("and P.cdParto=") + p,
               QStringLiteral(") GROUP BY dataOperacao, IIF(cdTipo=1,0,2)"), QStringLiteral("ORDER BY dataOperacao, IIF(cdTipo=1,0,2)")});
}

// Replays the events in date order, carrying the balance and the mean weight and birth date of the
// piglets present. It returns false as soon as a group leaves the balance below zero, and the
// outputs then describe that point. With no events it returns true with balance 0, weight 0, a
// null last date and dataMedia -1.
bool TmrCustomSQL::CalculaNascimentoMedioParto(TvdQuery& query, const QString& cdParto, int& saldo, double& pesoMedio,
                                               QDate& ultimaData, double& dataMedia) {
    RetornaEventosSaldoParto(query, cdParto);
    saldo = 0;
    // A value of -1 means that no entry has been seen yet; AtualizaNascimentoMedioParto turns it
    // into a NULL date.
    dataMedia = -1;
    pesoMedio = 0;
    ultimaData = QDate();
    // This holds a mean per piglet, not a total, so it has to be multiplied by the head count
    // before new weight is added.
    long double peso = 0;
    for (query.First(); !query.Eof(); query.Next()) {
        const qint64 entrada = query.FieldByName(QStringLiteral("qtEntrada")).AsInteger();
        const qint64 saida = query.FieldByName(QStringLiteral("qtSaida")).AsInteger();
        // A date with exits alone leaves both means as they are, since the piglets that leave are
        // taken to be average ones.
        if (entrada > 0) {
            const double somaEntrada = query.FieldByName(QStringLiteral("SomaEntrada")).AsFloat();
            const long double somaPeso = query.FieldByName(QStringLiteral("SomaPeso")).AsFloat();
            // the exits of a date leave before its entries are mixed in; piglets that enter
            // an empty litter replace the old means
            const qint64 resto = saldo - saida;
            // The remainder can be below zero when exits exceed what was held but the same date's
            // entries cover them: 3 held, 5 out and 4 in give -2. Using it as a weight would
            // distort the mean, so the entries alone set it, and the balance ends at 2.
            if (resto <= 0) {
                dataMedia = somaEntrada / entrada;
                peso = somaPeso / entrada;
            } else {
                // This is a mean weighted by head. With 10 piglets at 1.4 kg, 4 leaving and 6
                // entering with 9.6 kg in total, 6 remain and the new mean weight is (9.6 + 6 *
                // 1.4) / 12 = 1.5 kg.
                dataMedia = (somaEntrada + resto * dataMedia) / (resto + entrada);
                peso = (somaPeso + resto * peso) / (resto + entrada);
            }
        }
        // Entries and exits of the group are netted before the test for a negative balance, so the
        // order of transfers within one day cannot make it fail.
        saldo = static_cast<int>(saldo + entrada - saida);
        // The date is taken before the test, so after a failure ultimaData names the day on which
        // the balance broke.
        ultimaData = query.FieldByName(QStringLiteral("DataOperacao")).AsDate();
        if (saldo < 0) {
            pesoMedio = static_cast<double>(peso);
            // The query is closed on both ways out because the caller goes on to use the same
            // object for other statements.
            query.Close();
            return false;
        }
    }
    pesoMedio = static_cast<double>(peso);
    query.Close();
    return true;
}

// Recalculates the means and stores them on the farrowing. False means that the movements take out
// more piglets than the litter had, and in that case nothing is written, so a caller can refuse or
// undo the change that led to it. A blank code counts as success with nothing to do.
bool TmrCustomSQL::AtualizaNascimentoMedioParto(TvdQuery& query, const QString& cdParto, bool verificaEstado, bool pergunta,
                                                const TPerguntasMaternidade& perguntas) {
    if (cdParto.trimmed().isEmpty()) return true;
    int saldo = 0;
    double peso = 0, dataMedia = -1;
    QDate ultima;
    if (!CalculaNascimentoMedioParto(query, cdParto, saldo, peso, ultima, dataMedia)) return false;
    // The mean is a day serial and has to become a date again; a litter that never had an entry
    // gets NULL.
    const QString data = dataMedia < 0 ? QStringLiteral("NULL") : getFormatedDate(DataDoDiaSerial(dataMedia));
    ExecutaTexto(query, {QStringLiteral("UPDATE emrParto"), QStringLiteral("SET PesoMedioNascimento = ") + getFormatedFloat(peso) + QStringLiteral(","),
                         QStringLiteral("    dtMediaNascimento = ") + data, QStringLiteral("WHERE cdParto =") + CodigoSQL(cdParto)});
    // The state check runs after the means are stored and receives the balance and last event date
    // just computed. This method returns true whatever the check does.
    if (verificaEstado) ConsisteEstadoMatriz(query, cdParto, saldo, ultima, pergunta, perguntas);
    return true;
}

// Builds the text of the list without opening it, so it can be used on any string list. Blank
// codes and dates that are not informed add no condition. The inner joins leave out a farrowing
// whose sow or covering is not found.
void TmrCustomSQL::RetornaPartos(QStringList& sql, const QString& cdMatriz, const QDate& dtInicial, const QDate& dtFinal,
                                 const QString& cdFuncionario, const QString& cdSala) {
    sql.clear();
    // The divisor becomes 1 when no piglet was born alive, so PesoLeitao then shows the litter
    // weight instead of failing on zero. The room condition accepts a farrowing with no room,
    // which the left join would otherwise have kept in vain.
    sql << QStringLiteral("SELECT P.*, C.dtCobertura, P.PesoLeitegada/IIF(P.nuVivo>0,P.nuVivo,1) AS PesoLeitao,")
        << QStringLiteral("M.Id1 AS Matriz, F.nmFuncionario, S.nmSala, M.flSituacao,") << QStringLiteral("P.Duracao AS Duracao")
        << QStringLiteral("FROM ((((emrParto AS P") << QStringLiteral("INNER JOIN emrMatriz AS M ON P.cdMatriz = M.cdMatriz)")
        << QStringLiteral("INNER JOIN emrCobertura AS C ON P.cdCobertura = C.cdCobertura)")
        << QStringLiteral("LEFT JOIN emrFuncionario AS F ON P.cdFuncionario = F.cdFuncionario)")
        << QStringLiteral("LEFT JOIN emrSala AS S ON P.cdSala = S.cdSala)") << QStringLiteral("WHERE P.") + FiltroEmpresa()
        << QStringLiteral("AND C.flMaeDeLeite = 'N'")
        << QStringLiteral("AND ( ((S.cdSala IS NOT NULL) AND (S.") + FiltroEmpresa() + QStringLiteral(")) OR (S.cdSala IS NULL) )");
    if (!cdMatriz.trimmed().isEmpty()) sql << QStringLiteral("AND P.cdMatriz = ") + CodigoSQL(cdMatriz);
    if (!cdFuncionario.trimmed().isEmpty()) sql << QStringLiteral("AND P.cdFuncionario = ") + CodigoSQL(cdFuncionario);
    if (!cdSala.trimmed().isEmpty()) sql << QStringLiteral("AND P.cdSala = ") + CodigoSQL(cdSala);
    // Both date limits are inclusive and apply to the start of the farrowing.
    if (DataInformada(dtInicial)) sql << QStringLiteral("AND P.dtInicioParto >= ") + getFormatedDate(dtInicial);
    if (DataInformada(dtFinal)) sql << QStringLiteral("AND P.dtInicioParto <= ") + getFormatedDate(dtFinal);
    // The newest farrowing comes first, and among those of one day the one registered last.
    sql << QStringLiteral("ORDER BY P.dtInicioParto desc, P.dtRegistro desc");
}

void TmrCustomSQL::AbrePartos(TvdQuery& query, const QString& cdMatriz, const QDate& dtInicial, const QDate& dtFinal,
                              const QString& cdFuncionario, const QString& cdSala) {
    // The query is closed first because the next call clears and refills its own SQL list in
    // place.
    query.Close();
    RetornaPartos(query.SQL(), cdMatriz, dtInicial, dtFinal, cdFuncionario, cdSala);
    query.Open();
}

// Finds one farrowing, either by its code or as the sow's latest. It selects flMaeDeLeite without
// filtering on it, so the row may be a real farrowing or a nurse one and the caller has to look at
// the column.
void TmrCustomSQL::RetornaPartoMaeDeLeite(TvdQuery& query, const QString& cdMatriz, const QString& cdParto, const QDate& limite) {
    QStringList l{QStringLiteral("SELECT P.cdMatriz, P.cdParto, P.dtInicioParto, P.cdCobertura,"),
                  QStringLiteral("P.PesoMedioNascimento, P.dtMediaNascimento, P.nuVivo, P.cdSala, C.flMaeDeLeite"),
                  QStringLiteral("FROM emrParto AS P INNER JOIN emrCobertura AS C ON P.cdCobertura = C.cdCobertura")};
    // A given farrowing code decides alone; the sow and the date limit are then ignored.
    if (!cdParto.trimmed().isEmpty()) {
        l << QStringLiteral("WHERE P.cdParto = ") + CodigoSQL(cdParto);
    } else {
        // The subquery must yield a single code because it is compared with an equals sign. Cycle
        // and then code settle farrowings that began on the same day, so the choice is repeatable.
        l << QStringLiteral("WHERE P.cdParto = (SELECT ") + GetSQLTop() + QStringLiteral(" 1 cdParto FROM emrParto")
          << QStringLiteral("  WHERE cdMatriz = ") + CodigoSQL(cdMatriz);
        if (DataInformada(limite)) l << QStringLiteral("  AND dtInicioParto <= ") + getFormatedDate(limite);
        l << QStringLiteral("  ORDER BY dtInicioParto desc,ciclo desc,cdParto desc") << QStringLiteral(")");
    }
    AbreTexto(query, l);
}

// Lists the nurse farrowings, the counterpart of RetornaPartos, and returns whether there are any.
// The query stays open for the caller to read.
bool TmrCustomSQL::RetornaPartosMaeDeLeite(TvdQuery& query, const QString& cdMatriz, const QDate& dtInicial, const QDate& dtFinal,
                                           const QString& ordem, bool identificacaoCompleta) {
    QStringList l;
    // The test for a complete weaning sits in the join and not in the WHERE, so a nurse sow that
    // is still suckling stays in the list with a NULL dtDesmame. The breed is joined for the full
    // identification, which uses alias R.
    l << QStringLiteral("SELECT ") +
             (identificacaoCompleta ? RetornaIdentificacaoAnimal(QStringLiteral("M"), QStringLiteral("R")) + QStringLiteral(" AS Matriz,")
                                    : QStringLiteral("M.Id1 AS Matriz,"))
      << QStringLiteral("P.*, C.flMaeDeLeite, D.dtDesmame, S.nmSala, M.flSituacao") << QStringLiteral("FROM (((((emrParto AS P")
      << QStringLiteral("INNER JOIN emrMatriz AS M ON P.cdMatriz = M.cdMatriz)")
      << QStringLiteral("INNER JOIN emrCobertura AS C ON P.cdCobertura = C.cdCobertura)")
      << QStringLiteral("LEFT JOIN emrRaca AS R ON M.cdRaca = R.cdRaca)")
      << QStringLiteral("LEFT JOIN emrDesmame AS D ON D.cdCobertura = C.cdCobertura AND d.flDesmameParcial = 'N')")
      << QStringLiteral("LEFT JOIN emrSala AS S ON P.cdSala = S.cdSala)") << QStringLiteral("WHERE M.") + FiltroEmpresa()
      << QStringLiteral("AND C.flMaeDeLeite = 'S'");
    if (!cdMatriz.trimmed().isEmpty()) l << QStringLiteral("AND P.cdMatriz = ") + CodigoSQL(cdMatriz);
    if (DataInformada(dtInicial)) l << QStringLiteral("AND P.dtInicioParto >= ") + getFormatedDate(dtInicial);
    if (DataInformada(dtFinal)) l << QStringLiteral("AND P.dtInicioParto <= ") + getFormatedDate(dtFinal);
    // The sort order arrives as SQL text, so it passes through OrdemVerificada before it is joined
    // to the statement. Without it the rows have no defined order.
    if (!ordem.trimmed().isEmpty()) l << QStringLiteral("ORDER BY ") + ListaSQL::OrdemVerificada(ordem);
    AbreTexto(query, l);
    return !query.IsEmpty();
}

// Computes the piglets left as received plus born alive, minus dead, weaned and given away: 3 + 12
// - 2 - 0 - 4 = 9. One query object serves all the steps, so each figure has to be read before the
// next statement opens.
int TmrCustomSQL::RetornaSaldoLeitoesParto(TvdQuery& query, const QString& cdParto, const QDate& limite) {
    const QString p = CodigoSQL(cdParto);
    // the callers pass -1 for no limit; only real dates bound
    const bool comLimite = DataInformada(limite) && limite > QDate(1899, 12, 31);
    const auto envolve = [](const QStringList& corpo) {
        QStringList l{QStringLiteral("SELECT tbl1.*"), QStringLiteral("FROM (")};
        l << corpo << QStringLiteral(") AS tbl1");
        return l;
    };
    // A SUM over no rows still returns one row, holding NULL, so testing for an empty query is not
    // enough and the field is tested as well.
    const auto numero = [&](const QString& campo) {
        const TvdField f = query.FieldByName(campo);
        return f.IsNull() ? qint64(0) : f.AsInteger();
    };

    // Two separate subqueries are used because joining both kinds of transfer to the farrowing
    // would multiply them: 2 rows out and 3 rows in would become 6, and both sums would be too
    // high.
    QStringList c{QStringLiteral("SELECT ") +
                      GetSQLCoalesce(QStringLiteral("(SELECT SUM(MM.qtAnimais) FROM emrMovMaternidade AS MM WHERE MM.cdPartoOrigem = P.cdParto)"),
                                     QStringLiteral("0")) +
                      QStringLiteral(" AS nuDoadoTabela,"),
                  GetSQLCoalesce(QStringLiteral("(SELECT SUM(MM.qtAnimais) FROM emrMovMaternidade AS MM WHERE MM.cdPartoDestino = P.cdParto)"),
                                 QStringLiteral("0")) +
                      QStringLiteral(" AS nuRecebidoTabela"),
                  QStringLiteral("FROM emrParto AS P"), QStringLiteral("WHERE P.cdParto = ") + p};
    // A farrowing that starts after the limit yields no row, and both transfer counts are then 0.
    if (comLimite) c << QStringLiteral("AND P.dtInicioParto <= ") + getFormatedDate(limite);
    AbreTexto(query, envolve(c));
    const qint64 doados = query.IsEmpty() ? 0 : numero(QStringLiteral("nuDoadoTabela"));
    qint64 recebidos = query.IsEmpty() ? 0 : numero(QStringLiteral("nuRecebidoTabela"));

    // A nurse sow's piglets were given to her farrowing's counter with no movement row: her
    // counter holds them and every movement to her since.
    c = QStringList{QStringLiteral("SELECT P.nuRecebido"), QStringLiteral("FROM emrParto AS P"),
                    QStringLiteral("INNER JOIN emrCobertura AS C ON C.cdCobertura = P.cdCobertura"),
                    QStringLiteral("WHERE P.cdParto = ") + p, QStringLiteral("AND C.flMaeDeLeite = 'S'")};
    if (comLimite) c << QStringLiteral("AND P.dtInicioParto <= ") + getFormatedDate(limite);
    AbreTexto(query, envolve(c));
    // The larger figure is taken, not the sum, since the counter already includes the movements:
    // 12 on the counter and 5 by movement give 12, not 17. RetornaEventosSaldoParto reaches the
    // same total by adding the missing 7 to the opening quantity.
    if (!query.IsEmpty()) recebidos = qMax(recebidos, numero(QStringLiteral("nuRecebido")));

    c = QStringList{QStringLiteral("SELECT SUM(P.nuVivo) AS Vivos"), QStringLiteral("FROM emrParto AS P"),
                    QStringLiteral("WHERE P.") + FiltroEmpresa(), QStringLiteral("AND P.cdParto = ") + p};
    if (comLimite) c << QStringLiteral("AND P.dtInicioParto <= ") + getFormatedDate(limite);
    AbreTexto(query, envolve(c));
    const qint64 vivos = query.IsEmpty() ? 0 : numero(QStringLiteral("Vivos"));

    // ABS makes the losses positive whatever sign they are stored with, because the final formula
    // subtracts them.
    c = QStringList{QStringLiteral("SELECT SUM(ABS(qtAnimais)) AS Mortos"), QStringLiteral("FROM emrMovAnimais"),
                    QStringLiteral("WHERE cdRelacionado = ") + p, QStringLiteral("AND flTipo = 'O' AND cdFase = 2")};
    if (comLimite) c << QStringLiteral("AND dtMovimentacao <= ") + getFormatedDate(limite);
    AbreTexto(query, envolve(c));
    const qint64 mortos = query.IsEmpty() ? 0 : numero(QStringLiteral("Mortos"));

    // A weaning movement refers to the emrDesmame row, so the path back to the litter goes through
    // the covering. Several weanings of the same covering are added together.
    c = QStringList{QStringLiteral("SELECT SUM(ABS(M.qtAnimais)) AS JahDesmamados"),
                    QStringLiteral("FROM emrMovAnimais AS M INNER JOIN"),
                    QStringLiteral("(emrDesmame AS D INNER JOIN emrParto AS P ON D.cdCobertura = P.cdCobertura)"),
                    QStringLiteral("ON M.cdRelacionado = D.cdDesmame"), QStringLiteral("WHERE M.") + FiltroEmpresa(),
                    QStringLiteral("AND M.cdFase = 2 AND M.flTipo = 'D'"), QStringLiteral("AND P.cdParto = ") + p};
    if (comLimite) c << QStringLiteral("AND M.dtMovimentacao <= ") + getFormatedDate(limite);
    AbreTexto(query, envolve(c));
    const qint64 desmamados = query.IsEmpty() ? 0 : numero(QStringLiteral("JahDesmamados"));

    // The last statement puts the five figures into one row and stays open, so the caller can read
    // the parts by name as well as the returned balance. It has no row when the farrowing code
    // does not exist.
    AbreTexto(query, {QStringLiteral("SELECT ") + QString::number(vivos) + QStringLiteral(" AS Vivos, ") + QString::number(mortos) +
                          QStringLiteral(" AS Mortos, ") + QString::number(desmamados) + QStringLiteral(" AS JahDesmamados, ") +
                          QString::number(doados) + QStringLiteral(" AS Doados, ") + QString::number(recebidos) +
                          QStringLiteral(" AS Recebidos"),
                      QStringLiteral("FROM emrParto WHERE cdParto = ") + p});
    // The result is not raised to 0, so a negative balance reaches the caller as it is.
    return static_cast<int>(recebidos + vivos - mortos - desmamados - doados);
}

// Lists the suckling sows with the days since farrowing between two optional limits, both
// inclusive. The limits are text so that a blank can mean no limit: "7" and "21" keep days 7 to
// 21, while "7" and a blank keep everything from day 7 on.
void TmrCustomSQL::RetornaMatrizesLactantesParto(TvdQuery& query, const QString& cdMatriz, const QString& diasMinimo,
                                                 const QString& diasMaximo) {
    const QString dias = GetSQLDiasAteHoje(QStringLiteral("M.dtInicioParto"));
    QStringList l{QStringLiteral("SELECT M.cdMatriz, M.cdMatriz, M.ID1, Id1 AS Matriz,"),
                  QStringLiteral("M.dtInicioParto AS Data, M.CicloParto as Ciclo, M.cdParto, M.nuVivo,"),
                  QStringLiteral("M.Dias, M.cdSala, S.nmSala, M.nuBaia"),
                  QStringLiteral("FROM ") + RetornaSubconsultaMatrizesLactantes() + QStringLiteral(" M"),
                  QStringLiteral("LEFT JOIN emrSala AS S ON M.cdSala = S.cdSala"), QStringLiteral("WHERE M.") + FiltroEmpresa()};
    if (!cdMatriz.trimmed().isEmpty()) l << QStringLiteral("AND M.cdMatriz = ") + CodigoSQL(cdMatriz);
    if (!diasMinimo.trimmed().isEmpty()) l << QStringLiteral("AND ") + dias + QStringLiteral(" >= ") + CodigoSQL(diasMinimo);
    if (!diasMaximo.trimmed().isEmpty()) l << QStringLiteral("AND ") + dias + QStringLiteral(" <= ") + CodigoSQL(diasMaximo);
    // Sorting by days puts the most recent farrowings first, and the sow's ID1 orders those of the
    // same day.
    l << QStringLiteral("ORDER BY ") + dias + QStringLiteral(", M.ID1");
    AbreTexto(query, l);
}

// Sums the transfers whose given column equals the value and returns their mean birth date
// weighted by head. The column is a name and cannot be quoted like a value, so it goes through
// ExigeIdentificadorSQL.
void TmrCustomSQL::RetornaNascimentoMedioParto(TvdQuery& query, const QString& coluna, const QString& valor) {
    const QString dia = GetSQLDateToFloat(QStringLiteral("dtMediaNascimento"));
    // Dates are averaged as serials: 4 piglets of day 45000 and 6 of day 45005 give 450030 / 10 =
    // 45003. With no transfers there is still one row, whose sums and Data are NULL; the divisor
    // of 1 prevents a division by zero. PesoTotal is a total, so a mean weight still needs
    // dividing by Leitoes.
    AbreTexto(query, {QStringLiteral("SELECT tbl1.*,"),
                      QStringLiteral("IIF(tbl1.DataAux IS NOT NULL, ") + GetSQLFloatToDate(QStringLiteral("tbl1.DataAux")) +
                          QStringLiteral(", NULL) AS Data"),
                      QStringLiteral("FROM ("), QStringLiteral("  SELECT SUM(PesoMedioNascimento*qtAnimais) AS PesoTotal,"),
                      QStringLiteral("  SUM(") + dia + QStringLiteral("*qtAnimais)/IIF(SUM(qtAnimais)>0,SUM(qtAnimais),1) AS DataAux,"),
                      QStringLiteral("  SUM(qtAnimais) AS Leitoes"), QStringLiteral("  FROM emrMovMaternidade"),
                      QStringLiteral("  WHERE ") + ExigeIdentificadorSQL(coluna) + QStringLiteral(" = ") + CodigoSQL(valor),
                      QStringLiteral(") AS tbl1")});
}

// Builds and opens the detailed farrowing sheet. Conditions are added for the filters that are
// filled in, and the query is left open for the caller.
void TmrCustomSQL::RetornaFichaPartos(TvdQuery& query, const QString& cdMatriz, const QDate& dtInicial, const QDate& dtFinal,
                                      const QString& racas, const QString& cdFuncionario, const QString& cdSala, const QString& ciclo,
                                      const QString& cdEntidade, const QString& cdCruzamento, const QString& ordem,
                                      const QString& cdGrupoCobertura, const QString& colunasExtras) {
    // This text becomes a constant column, nmCampoEspecificoParto, that carries the caption for
    // nuLeitoesAbaixo with the data, because the caption depends on the integrator.
    QString rotuloBaixaViabilidade;
    if (EhIntegradora(Integradoras::Orvisto)) rotuloBaixaViabilidade = ComoTexto(QStringLiteral("'Nasc. < 0.6 kg'"));
    else if (EhIntegradora(Integradoras::Pollenta)) rotuloBaixaViabilidade = ComoTexto(QStringLiteral("'Nasc. < 1 kg'"));
    else rotuloBaixaViabilidade = ComoTexto(TextoTraduzido(QStringLiteral("Baixa Viab.")));

    QStringList l;
    l << QStringLiteral("SELECT ") + RetornaIdentificacaoAnimal(QStringLiteral("MA"), QStringLiteral("RA")) +
             QStringLiteral(" AS Identificador, MA.cdMatriz,")
      << QStringLiteral("CO.Ciclo, TP.nmTipoParto, RA.nmRaca,");
    // The extra columns go into the middle of the select list as they stand, so the text must end
    // with its own comma and use the table aliases of this statement, such as MA, CO or P.
    if (!colunasExtras.trimmed().isEmpty()) l << colunasExtras;
    // Here pesoMedio is 0 when no piglet was born alive, unlike PesoLeitao in RetornaPartos, which
    // then shows the whole litter weight. Gestation days run from the covering to the start of the
    // farrowing.
    l << QStringLiteral("P.dtInicioParto AS DataInicio,")
      << GetSQLFormatDate(QStringLiteral("P.horaInicioParto"), QStringLiteral("hh:nn")) + QStringLiteral(" AS HoraInicio,")
      << QStringLiteral("P.Duracao AS Duracao,") << QStringLiteral("P.nuVivo, P.nuNatimorto, P.nuMumificado, P.nuMortoAoNascer, P.PesoLeitegada,")
      << QStringLiteral("FU.nmFuncionario, SA.nmSala,")
      << GetSQLDiferencaDias(QStringLiteral("P.dtInicioParto"), QStringLiteral("CO.dtCobertura")) + QStringLiteral(" as diasGestacao, ")
      << QStringLiteral("IIF(P.nuVivo>0,(P.PesoLeitegada/P.nuVivo),0) as pesoMedio, ")
      << rotuloBaixaViabilidade + QStringLiteral(" AS nmCampoEspecificoParto, ") << QStringLiteral("P.nuLeitoesAbaixo,");
    // The select list so far ends in a comma and FROM follows directly, so this call has to add
    // the last columns without a trailing comma.
    AcrescentaPesoToucinhoMatriz(l, QStringLiteral("P"), 35, 47, 45);
    // Although the joins are left joins, the condition on CO.flMaeDeLeite removes farrowings
    // without a covering. Type, worker, room, breed and covering group may be absent and simply
    // come back NULL.
    l << QStringLiteral("FROM (((((((emrParto AS P LEFT JOIN emrMatriz AS MA ON P.cdMatriz = MA.cdMatriz)")
      << QStringLiteral("LEFT JOIN emrCobertura AS CO ON P.cdCobertura = CO.cdCobertura)")
      << QStringLiteral("LEFT JOIN emrTipoParto AS TP ON P.cdTipoParto = TP.cdTipoParto)")
      << QStringLiteral("LEFT JOIN emrFuncionario AS FU ON P.cdFuncionario = FU.cdFuncionario)")
      << QStringLiteral("LEFT JOIN emrSala AS SA ON P.cdSala = SA.cdSala)")
      << QStringLiteral("LEFT JOIN emrRaca AS RA ON MA.cdRaca = RA.cdRaca)")
      << QStringLiteral("LEFT JOIN emrGrupoCobertura AS GC ON CO.cdGrupoCobertura = GC.cdGrupoCobertura)")
      << QStringLiteral("WHERE MA.") + FiltroEmpresa() << QStringLiteral("AND CO.flMaeDeLeite = 'N'");
    if (DataInformada(dtInicial)) l << QStringLiteral("AND P.dtInicioParto >= ") + getFormatedDate(dtInicial);
    if (DataInformada(dtFinal)) l << QStringLiteral("AND P.dtInicioParto <= ") + getFormatedDate(dtFinal);
    if (!cdMatriz.trimmed().isEmpty()) l << QStringLiteral("AND MA.cdMatriz = ") + CodigoSQL(cdMatriz);
    // Several breeds can be given at once, so the codes are turned into a list for IN, while the
    // other code filters take a single value.
    if (!racas.trimmed().isEmpty()) l << QStringLiteral("AND MA.cdRaca in (") + ListaCodigosSQL(racas) + QStringLiteral(")");
    if (!cdFuncionario.trimmed().isEmpty()) l << QStringLiteral("AND P.cdFuncionario = ") + CodigoSQL(cdFuncionario);
    if (!cdSala.trimmed().isEmpty()) l << QStringLiteral("AND P.cdSala = ") + CodigoSQL(cdSala);
    // The cycle filter uses the covering's cycle, the same one shown in the Ciclo column.
    if (!ciclo.trimmed().isEmpty()) l << QStringLiteral("AND CO.Ciclo = ") + CodigoSQL(ciclo);
    if (!cdEntidade.trimmed().isEmpty()) l << QStringLiteral("AND MA.cdEntidade = ") + CodigoSQL(cdEntidade);
    // The crossbreeding filter takes effect when the system code is "12"; under another code a
    // filled value is ignored and the list is not narrowed.
    if (!cdCruzamento.trimmed().isEmpty() && vdAplicacao.GetSistema() == QLatin1String("12"))
        l << QStringLiteral("AND CO.cdCruzamento = ") + CodigoSQL(cdCruzamento);
    if (!cdGrupoCobertura.trimmed().isEmpty()) l << QStringLiteral("AND GC.cdGrupoCobertura = ") + CodigoSQL(cdGrupoCobertura);
    if (!ordem.trimmed().isEmpty()) l << QStringLiteral("ORDER BY ") + ListaSQL::OrdemVerificada(ordem);
    AbreTexto(query, l);
}
