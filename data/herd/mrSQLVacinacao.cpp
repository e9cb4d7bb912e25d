// Vaccination of many animals at once: the candidates go into the work table Vacinacao
// (piglets of the multiplier edition into LeitaoMult), the user ticks them, and the ticked
// ones become the launch's detail rows.
#include "data/herd/mrCustomSQL.h"

#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/util/Excecoes.h"

namespace {

// 'S' or 'N', quoted or not, as the screen passes its tick value.
QString marcaSQL(const QString& marca) {
    // Quotes are stripped before the test and put back at the end, so S and 'S' both come out as
    // 'S'. Empty text, a lower-case s or other text throws before a statement is built.
    QString m = marca.trimmed();
    m.remove(QLatin1Char('\''));
    if (m != QLatin1String("S") && m != QLatin1String("N")) throw EvdErro(QStringLiteral("Marcação inválida: \"%1\".").arg(marca));
    return QLatin1Char('\'') + m + QLatin1Char('\'');
}

}  // namespace

// Fills the work table in up to three steps: insert the sows that pass the filters, tick those the
// launch already holds, then add the launch's sows that the filters left out. The order matters,
// because the last step finds its sows by their absence from the table. Without a launch key only
// the first step runs.
void TmrCustomSQL::PreencheVacinacaoMatrizes(TvdQuery& query, const QString& situacoes, const QDate& entradaDe, const QDate& entradaAte,
                                             QChar estado, const QString& cdEmUso, const QString& cdLancamentoVacina,
                                             const QString& marcar) {
    const QString tabela = RetornaTabelaTemp(QStringLiteral("Vacinacao"));
    const QString uso = CodigoSQL(cdEmUso), marca = marcaSQL(marcar);
    // The last branch takes whatever is not A, D or M, a null included, so such a sow shows as
    // Vendida.
    const QString situacao = QStringLiteral("IIF(M.flSituacao='A',") + ComoTexto(TextoTraduzido(QStringLiteral("Ativa")), 30) +
                             QStringLiteral(",IIF(M.flSituacao='D',") + ComoTexto(TextoTraduzido(QStringLiteral("Descartada")), 30) +
                             QStringLiteral(",IIF(M.flSituacao='M',") + ComoTexto(TextoTraduzido(QStringLiteral("Morta")), 30) + QLatin1Char(',') +
                             ComoTexto(TextoTraduzido(QStringLiteral("Vendida")), 30) + QStringLiteral(")))");
    // Here too the last branch is a catch-all: a state other than V or G reads as Lactação.
    const QString estadoTexto = QStringLiteral("IIF(M.flEstadoReprodutivo='V',") + ComoTexto(TextoTraduzido(QStringLiteral("Vazia")), 30) +
                                QStringLiteral(",IIF(M.flEstadoReprodutivo='G',") + ComoTexto(TextoTraduzido(QStringLiteral("Gestação")), 30) +
                                QLatin1Char(',') + ComoTexto(TextoTraduzido(QStringLiteral("Lactação")), 30) + QStringLiteral("))");
    // The exclusion looks only at rows under this in-use key, so lists under other keys do not
    // interfere. It also makes calls additive: filling with state V and then G under one key keeps
    // the first rows and their ticks.
    const QString naoListadas = QStringLiteral("AND M.cdMatriz NOT IN (SELECT cdAnimal FROM ") + tabela + QStringLiteral(" WHERE cdEmUso =") + uso +
                                QLatin1Char(')');

    QString dias, origem;
    // The day count and the FROM clause are chosen as a pair, since the count uses an alias that
    // only its own join defines. The joins are inner, so a sow without the matching last
    // operation, covering or farrowing is not inserted by this step.
    if (estado == QLatin1Char('V')) {
        dias = GetSQLDiasAteHoje(QStringLiteral("U.DataUltimaOperacao"));
        origem = QStringLiteral("FROM (emrMatriz AS M INNER JOIN ") + RetornaTabelaUltimaOperacao() + QStringLiteral(" AS U ON U.cdMatriz = M.cdMatriz)");
    } else if (estado == QLatin1Char('G')) {
        // Days of gestation run from the date of the last covering; RetornaTabelaUltimaCobertura
        // gives only its key, hence the second join to emrCobertura.
        dias = GetSQLDiasAteHoje(QStringLiteral("C.dtCobertura"));
        origem = QStringLiteral("FROM ((emrMatriz AS M INNER JOIN ") + RetornaTabelaUltimaCobertura() +
                 QStringLiteral(" AS UC ON UC.cdMatriz = M.cdMatriz)") + QStringLiteral(" INNER JOIN emrCobertura AS C ON C.cdCobertura = UC.cdUltimaCobertura)");
    } else {
        // the summary keeps the last farrowing's key: its date is on the farrowing
        dias = GetSQLDiasAteHoje(QStringLiteral("UPP.dtInicioParto"));
        origem = QStringLiteral("FROM ((emrMatriz AS M INNER JOIN ") + RetornaTabelaResumoMatriz() +
                 QStringLiteral(" AS UP ON UP.cdMatriz = M.cdMatriz) INNER JOIN emrParto AS UPP ON UPP.cdParto = UP.cdUltimoParto)");
    }
    QStringList sql;
    // Rows from the filters get flPermiteAlteracao 'S' and the caller's tick value; the launch's
    // own sows are ticked afterwards, whatever marcar says.
    sql << QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (cdEmUso, cdAnimal, ID1, nuCiclos,")
        << QStringLiteral("Situacao, EstadoReprodutivo, flMarcar, flPermiteAlteracao, Dias )")
        << QStringLiteral("SELECT ") + uso + QStringLiteral(", M.cdMatriz, M.ID1, M.nuCiclos,") << situacao + QLatin1Char(',') << estadoTexto + QLatin1Char(',')
        << marca + QStringLiteral(", 'S', ") + dias << origem << QStringLiteral("WHERE M.") + FiltroEmpresa()
        << QStringLiteral("AND M.flEstadoReprodutivo IN (") + getFormatedString(QString(estado)) + QLatin1Char(')');
    // With no situations given, active and culled sows are listed; dead or sold ones come in only
    // when the caller names their situation.
    if (situacoes.trimmed().isEmpty())
        sql << QStringLiteral("AND M.flSituacao IN ('A','D')");
    else
        sql << QStringLiteral("AND M.flSituacao IN (") + ListaTextosSQL(situacoes) + QLatin1Char(')');
    // Each entry date limit is optional and inclusive, so equal dates select the sows entered on
    // that one day.
    if (DataInformada(entradaDe)) sql << QStringLiteral("AND M.dtEntrada >= ") + getFormatedDate(entradaDe);
    if (DataInformada(entradaAte)) sql << QStringLiteral("AND M.dtEntrada <= ") + getFormatedDate(entradaAte);
    sql << naoListadas;
    ExecutaTexto(query, sql);

    // A new launch has no animals recorded yet, so there is nothing to tick or add.
    if (cdLancamentoVacina.trimmed().isEmpty()) return;
    const QString lancamento = CodigoSQL(cdLancamentoVacina);
    // Ticks the sows that are both in the list and in the launch, and brings back the cdLote
    // recorded with them. The in-use key in the join condition keeps rows under other keys
    // untouched.
    ExecutaTexto(query, {QStringLiteral("MERGE INTO ") + tabela + QStringLiteral(" AS X USING emrLancamentoVacinaAnimal AS L"),
                         QStringLiteral("ON X.cdAnimal = L.cdMatriz"), QStringLiteral("AND L.cdLancamentoVacina =") + lancamento,
                         QStringLiteral("AND X.cdEmUso =") + uso, QStringLiteral("WHEN MATCHED THEN"),
                         QStringLiteral("UPDATE SET X.flMarcar = 'S', X.cdLote = L.cdLote")});
    // Adds the launch's sows that are still not listed, ticked but with flPermiteAlteracao 'N' and
    // no day count. If the launch holds sows 10 and 11, the state asked for is V and 11 is now in
    // gestation, 10 is ticked by the merge and 11 is inserted here. Without this step 11 would be
    // lost when the details are rebuilt from the ticked rows.
    ExecutaTexto(query, {QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (cdEmUso, cdAnimal, ID1, nuCiclos,"),
                         QStringLiteral("Situacao, EstadoReprodutivo, flMarcar, flPermiteAlteracao, Dias, cdLote)"),
                         QStringLiteral("SELECT ") + uso + QStringLiteral(", M.cdMatriz, M.ID1, M.nuCiclos,"), situacao + QLatin1Char(','),
                         estadoTexto + QLatin1Char(','), QStringLiteral("'S', 'N', NULL, L.cdLote"),
                         QStringLiteral("FROM emrMatriz AS M INNER JOIN emrLancamentoVacinaAnimal AS L"), QStringLiteral("ON M.cdMatriz = L.cdMatriz"),
                         QStringLiteral("WHERE M.") + FiltroEmpresa(), QStringLiteral("AND L.cdLancamentoVacina =") + lancamento, naoListadas});
}

// Follows the same three steps as PreencheVacinacaoMatrizes, in the same order, but with fixed
// filters and with cycles, days and reproductive state left NULL, as they are not worked out for
// boars.
void TmrCustomSQL::PreencheVacinacaoReprodutores(TvdQuery& query, const QString& cdEmUso, const QString& cdLancamentoVacina) {
    const QString tabela = RetornaTabelaTemp(QStringLiteral("Vacinacao"));
    const QString uso = CodigoSQL(cdEmUso);
    // As with the sows, the final branch covers situations other than A, D and M.
    const QString situacao = QStringLiteral("IIF(R.flSituacao='A',") + ComoTexto(TextoTraduzido(QStringLiteral("Ativo")), 30) +
                             QStringLiteral(",IIF(R.flSituacao='D',") + ComoTexto(TextoTraduzido(QStringLiteral("Descartado")), 30) +
                             QStringLiteral(",IIF(R.flSituacao='M',") + ComoTexto(TextoTraduzido(QStringLiteral("Morto")), 30) + QLatin1Char(',') +
                             ComoTexto(TextoTraduzido(QStringLiteral("Vendido")), 30) + QStringLiteral(")))");
    const QString naoListados = QStringLiteral("AND R.cdReprodutor NOT IN (SELECT cdAnimal FROM ") + tabela + QStringLiteral(" WHERE cdEmUso =") +
                                uso + QLatin1Char(')');
    // Only active or culled boars that are not semen records are offered, and they start unticked.
    ExecutaTexto(query, {QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (cdEmUso, cdAnimal, ID1, nuCiclos, Dias,"),
                         QStringLiteral("Situacao, EstadoReprodutivo, flMarcar, flPermiteAlteracao)"),
                         QStringLiteral("SELECT ") + uso + QStringLiteral(", R.cdReprodutor, R.ID1, NULL, NULL,"), situacao + QLatin1Char(','),
                         QStringLiteral("NULL, 'N', 'S'"), QStringLiteral("FROM emrReprodutor AS R"), QStringLiteral("WHERE R.") + FiltroEmpresa(),
                         QStringLiteral("AND R.flSituacao IN ('A','D')"), QStringLiteral("AND R.flEhSemen = 'N'"), naoListados});
    if (cdLancamentoVacina.trimmed().isEmpty()) return;
    const QString lancamento = CodigoSQL(cdLancamentoVacina);
    // Runs before the next insert, so it touches only boars the filters let in; their
    // flPermiteAlteracao stays 'S'.
    ExecutaTexto(query, {QStringLiteral("MERGE INTO ") + tabela + QStringLiteral(" AS X USING emrLancamentoVacinaAnimal AS L"),
                         QStringLiteral("ON X.cdAnimal = L.cdReprodutor"), QStringLiteral("AND L.cdLancamentoVacina =") + lancamento,
                         QStringLiteral("AND X.cdEmUso =") + uso, QStringLiteral("WHEN MATCHED THEN"), QStringLiteral("UPDATE SET X.flMarcar = 'S'")});
    // Neither the situation nor the semen filter applies here: a boar that died after the launch
    // still appears, ticked and with flPermiteAlteracao 'N'.
    ExecutaTexto(query, {QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (cdEmUso, cdAnimal, ID1, nuCiclos, Dias,"),
                         QStringLiteral("Situacao, EstadoReprodutivo, flMarcar, flPermiteAlteracao)"),
                         QStringLiteral("SELECT ") + uso + QStringLiteral(", R.cdReprodutor, R.ID1, NULL, NULL,"), situacao + QLatin1Char(','),
                         QStringLiteral("NULL, 'S', 'N'"), QStringLiteral("FROM emrReprodutor AS R INNER JOIN emrLancamentoVacinaAnimal AS L"),
                         QStringLiteral("ON R.cdReprodutor = L.cdReprodutor"), QStringLiteral("WHERE R.") + FiltroEmpresa(),
                         QStringLiteral("AND L.cdLancamentoVacina =") + lancamento, naoListados});
}

// Turns the ticked rows of one in-use key into detail rows of the launch. The quantity is per
// animal and is written unchanged to each row. Existing details are not removed, so when a launch
// is rewritten they must be deleted first, as GravaLancamentoVacinaAnimal does.
void TmrCustomSQL::PreencheVacinacaoAnimais(TvdQuery& query, const QString& cdLancamentoVacina, const QString& cdEmUso, QChar tipo,
                                            const QString& tipoMaternidade, double quantidade) {
    const QString t = tipoMaternidade.trimmed();
    // Blank text and the word NULL in any letter case both become an SQL NULL; quoting the word
    // would store it as four letters of text.
    const QString maternidade = t.isEmpty() || t.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0 ? QStringLiteral("NULL")
                                                                                                           : getFormatedString(t);
    // The work table has one cdAnimal column for both kinds of animal, so tipo picks the target: M
    // writes to cdMatriz, another value to cdReprodutor. That column must stay last to line up
    // with cdAnimal in the SELECT.
    ExecutaTexto(query, {QStringLiteral("INSERT INTO emrLancamentoVacinaAnimal (cdLancamentoVacina, qtVacina, flMaternidadeTipoVacina, cdLote,") +
                             (tipo == QLatin1Char('M') ? QStringLiteral("cdMatriz)") : QStringLiteral("cdReprodutor)")),
                         QStringLiteral("SELECT ") + CodigoSQL(cdLancamentoVacina) + QStringLiteral(", ") + getFormatedFloat(quantidade) +
                             QStringLiteral(", ") + maternidade + QStringLiteral(", cdLote, cdAnimal"),
                         QStringLiteral("FROM ") + RetornaTabelaTemp(QStringLiteral("Vacinacao")), QStringLiteral("WHERE flMarcar = 'S'"),
                         QStringLiteral("AND cdEmUso = ") + CodigoSQL(cdEmUso)});
}

// Piglet counterpart of PreencheVacinacaoAnimais: it reads LeitaoMult, where the tick column is
// flMarcado rather than flMarcar, and gives each ticked piglet the quantity as passed.
void TmrCustomSQL::PreencheVacinacaoLeitoes(TvdQuery& query, const QString& cdLancamentoVacina, double quantidade, const QString& cdEmUso) {
    ExecutaTexto(query, {QStringLiteral("INSERT INTO emrLancamentoVacinaLeitao (cdLancamentoVacina, qtVacina, cdLeitao)"),
                         QStringLiteral("SELECT ") + CodigoSQL(cdLancamentoVacina) + QStringLiteral(", ") + getFormatedFloat(quantidade) +
                             QStringLiteral(", cdLeitao"),
                         QStringLiteral("FROM ") + RetornaTabelaTemp(QStringLiteral("LeitaoMult")), QStringLiteral("WHERE flMarcado = 'S'"),
                         QStringLiteral("AND cdEmUso = ") + CodigoSQL(cdEmUso)});
}
