// Lot balances by phase and room, the lot situation after a movement is deleted, and the
// herd counts.
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/Fases.h"
#include "core/db/TabelasTemp.h"
#include "core/text/Traduz.h"
#include "core/util/Periodos.h"
#include "data/herd/ContextoGranja.h"
#include "data/herd/mrCustomSQL.h"

namespace {

// The `saldo` column of an open balance query, 0 when no row counted.
qint64 saldoAberto(const TvdQuery& query) {
    // A SUM over no rows still returns one row, holding NULL; callers get 0 for it and need no
    // case of their own.
    const TvdField saldo = query.FieldByName(QStringLiteral("saldo"));
    return saldo.IsNull() ? 0 : saldo.AsInteger();
}

}  // namespace

// The farm chosen as a number, 0 for all farms.
static qint64 granjaEscolhida() { return ContextoGranja.Consolidado() ? 0 : TmrCustomSQL::CodigoSQL(vdAplicacao.GetEmpresa()).toLongLong(); }

// Answers false for any lot unless the farm setting says there is a single hospital; only then is
// the lot compared with the hospital lot of the chosen farm.
bool TmrCustomSQL::EhLoteHospitalUnico(const QString& cdLote) {
    if (!HospitalUnico(ContextoGranja.flHospital)) return false;
    return EhLoteHospitalUnicoDaGranja(cdLote, granjaEscolhida());
}

// Builds the condition without looking at flHospital, so a caller has to check HospitalUnico
// first, as CondicaoFaseOuHospitalUnico does.
QString TmrCustomSQL::CondicaoHospitalUnico(const QString& coluna) {
    return CondicaoLoteHospitalUnico(coluna, granjaEscolhida());
}

// For phase 5 this gives "MV.cdFase = 5", or with a single hospital "(hospital condition OR
// (MV.cdFase = 5))". The outer parentheses are needed because callers put AND in front; without
// them the OR would let rows past the other filters.
QString TmrCustomSQL::CondicaoFaseOuHospitalUnico(const QString& colunaLote, const QString& colunaFase, const QString& fase) {
    const QString f = colunaFase + QStringLiteral(" = ") + fase;
    if (!HospitalUnico(ContextoGranja.flHospital)) return f;
    return QStringLiteral("(") + CondicaoHospitalUnico(colunaLote) + QStringLiteral(" OR (") + f + QStringLiteral("))");
}

// Sums the movements of a phase, lot and room, where a blank argument drops its filter. The query
// stays open on the result row, and AtualizaSituacaoLotes relies on that to read cdAux, the
// highest movement code counted, which is NULL when no row matched.
qint64 TmrCustomSQL::RetornaSaldoLoteSala(TvdQuery& query, const QString& fase, const QString& lote, const QString& sala) {
    // maternity balances read the rows of phase 0
    const QString f = fase.trimmed().isEmpty() ? QString() : CodigoSQL(fase);
    // Callers may ask for phase 2 and get the rows stored under 0. The later tests must therefore
    // use p and not f.
    const QString p = f == QLatin1String("2") ? QStringLiteral("0") : f;
    QStringList l;
    l << QStringLiteral("SELECT tbl1.saldo, tbl1.cdAux") << QStringLiteral("FROM (")
      << QStringLiteral("   SELECT SUM(qtAnimais) AS saldo, max(MV.cdMovAnimais) AS cdAux")
      << QStringLiteral("   FROM emrMovAnimais MV") << QStringLiteral("   LEFT JOIN emrLote LO ON MV.cdLote=LO.cdLote")
      << QStringLiteral("   WHERE MV.") + FiltroEmpresa();
    // With a lot given, rows of phases 0 to 2 are shut out unless phase 0 or 2 was asked for. This
    // also holds for a blank phase: lot 15 without a phase sums just its rows above phase 2.
    if (!lote.trimmed().isEmpty() && p != QLatin1String("0")) l << QStringLiteral("   AND MV.cdFase > 2");
    // one hospital for the whole farm: its rows count whatever their phase
    if (!p.isEmpty()) l << QStringLiteral("   AND ") + CondicaoFaseOuHospitalUnico(QStringLiteral("MV.cdLote"), QStringLiteral("MV.cdFase"), p);
    if (!lote.trimmed().isEmpty()) l << QStringLiteral("AND MV.cdLote=") + CodigoSQL(lote);
    if (!sala.trimmed().isEmpty()) l << QStringLiteral("AND MV.cdSalaLote=") + CodigoSQL(sala);
    l << QStringLiteral(") AS tbl1");
    AbreTexto(query, l);
    return saldoAberto(query);
}

// Deletes the history row of a lot in a phase once no movement of that pair is left on the farm.
// It has to run after the movement itself is deleted, or Seek would still find it and keep the
// history. A missing lot or phase code ends it with nothing changed.
void TmrCustomSQL::ExcluiHistoricoLoteSemMovimento(TvdQuery& query, const QString& lote, const QString& fase) {
    const QString empresa = CodigoSQL(vdAplicacao.GetEmpresa());
    const QString l = CodigoOuNulo(lote), f = CodigoOuNulo(fase);
    if (l == QLatin1String("NULL") || f == QLatin1String("NULL")) return;
    const QStringList chaves{QStringLiteral("cdEmpresa"), QStringLiteral("cdLote"), QStringLiteral("cdFase")};
    const QStringList valores{empresa, l, f};
    if (Seek(query, QStringLiteral("emrMovAnimais"), {}, {QStringLiteral("cdMovAnimais")}, chaves, valores)) return;
    SQLDelete(query, QStringLiteral("emrHistoricoLote"),
              {{QStringLiteral("cdEmpresa"), empresa}, {QStringLiteral("cdLote"), l}, {QStringLiteral("cdFase"), f}});
}

// Deletes a movement and then works out the lot's situation again from the rows that remain. It
// reads the balance of the next phase, chooses by movement type what to write to flSituacao and
// flSituacao2, and finally brings the phase histories up to date.
void TmrCustomSQL::AtualizaSituacaoLotes(TvdQuery& query, const QString& cdMovimento, const QString& lote, const QString& lote2,
                                         const QString& fase, const QString& tipo) {
    const QChar t = TipoDoLiteral(tipo);
    const QString chave = CodigoSQL(cdMovimento);
    // Rows that point to this movement through cdMovAnimais2 go first, then the movement itself.
    // Both deletions must come before the balances below, which would otherwise still count the
    // animals being taken back.
    SQLDelete(query, QStringLiteral("emrMovAnimais"), {{QStringLiteral("cdMovAnimais2"), chave}});
    SQLDelete(query, QStringLiteral("emrMovAnimais"), {{QStringLiteral("cdMovAnimais"), chave}});

    const QString f = CodigoOuNulo(fase);
    const QString l = CodigoOuNulo(lote);
    const bool temLote = l != QLatin1String("NULL");
    const auto cdLote = CodigoLote(l);
    // CodigoLote may give no value, so it is tested before being dereferenced. Lots that fail
    // EhLoteComum never get a new situation here, though their history is still updated.
    const bool loteComum = cdLote && EhLoteComum(*cdLote);
    bool faseOk = false;
    const int nf = f.toInt(&faseOk);
    // A phase that is not a number gives 0 for both neighbours, and faseOk then keeps the previous
    // phase and the history update out of play.
    const int anterior = faseOk ? RetornaFaseAnterior(nf) : 0;
    int proxima = faseOk ? RetornaProximaFase(nf) : 0;
    qint64 saldoProxima = 0;
    if (t == QLatin1Char(TipoMovimento::Desmame) && ContextoGranja.flSPS.trimmed() == QLatin1String("D") && proxima == 0) {
        // weaning segregated with nothing after maternity: the lot keeps its situation
        proxima = 2;
        // Not a real balance: any value other than 0 stops the weaning case from writing 'A'.
        // Setting proxima to 2 also makes the history of phase 2 be updated at the end.
        saldoProxima = 1;
    } else if (temLote) {
        saldoProxima = RetornaSaldoLoteSala(query, QString::number(proxima), l);
    }
    const QString p = QString::number(proxima);
    auto literal = [this](const QString& c) { return getFormatedString(c); };
    // Writes both situation columns together, so passing nulo clears a second phase left from
    // before.
    auto grava = [&](const QString& lot, const QString& s1, const QString& s2) {
        SQLUpdate(query, QStringLiteral("emrLote"), {{QStringLiteral("flSituacao"), s1}, {QStringLiteral("flSituacao2"), s2}},
                  {{QStringLiteral("cdLote"), lot}});
    };
    const QString nulo = QStringLiteral("NULL");

    switch (t.toLatin1()) {
    case TipoMovimento::Compra:
        // A balance other than 0 leaves the situation alone. At 0, cdAux tells two cases apart:
        // rows of +50 and -50 still give a code, so the lot becomes 'F'; no rows give NULL and it
        // becomes 'A'. cdAux must be read before the query is used again.
        if (loteComum && RetornaSaldoLoteSala(query, f, l) == 0) {
            // rows still in the phase: the lot was emptied; none: it never held animals
            const bool restam = !query.FieldByName(QStringLiteral("cdAux")).IsNull();
            grava(l, literal(restam ? QStringLiteral("F") : QStringLiteral("A")), nulo);
        }
        break;
    case TipoMovimento::Desmame:
        // The lot goes back to 'A' only if the next phase holds no balance after the deletion.
        if (loteComum && saldoProxima == 0) grava(l, literal(QStringLiteral("A")), nulo);
        break;
    case TipoMovimento::TransfFase:
        // The lot returns to the phase the movement names, with the next phase as its second
        // situation while a balance remains there.
        if (loteComum) grava(l, literal(f), saldoProxima != 0 ? literal(p) : nulo);
        break;
    case TipoMovimento::TransfLote:
    case TipoMovimento::ReposicaoMatriz:
    case TipoMovimento::Morte:
    case TipoMovimento::ReposicaoReprodutor:
    case TipoMovimento::Venda: {
        if (!temLote) break;
        // Movements keep maternity under phase 0, but the lot's situation names it 2.
        QString s = f == QLatin1String("0") ? QStringLiteral("2") : f;
        QString s2 = nulo;
        // A lot spread over two phases is stored with the earlier one first. Say the movement is
        // in phase 4, with 3 before it and 5 after: animals in 5 give '4' and '5'; if there are
        // none but 3 has some, the pair is '3' and '4'; otherwise '4' stands alone with NULL. The
        // next phase is tested first and wins when both hold animals.
        if (saldoProxima > 0) {
            s2 = literal(p);
        } else if (faseOk && RetornaSaldoLoteSala(query, QString::number(anterior), l) > 0) {
            s = QString::number(anterior);
            s2 = literal(f);
        }
        if (loteComum) grava(l, literal(s), s2);
        if (t == QLatin1Char(TipoMovimento::TransfLote)) {
            const QString l2 = CodigoOuNulo(lote2);
            // The other lot of the transfer is touched only when its balance in this phase is 0
            // without the movement. A common lot then returns to 'A', and its history is updated
            // in either case.
            if (l2 != QLatin1String("NULL") && RetornaSaldoLoteSala(query, f, l2) == 0) {
                if (EhLoteComum(l2))
                    SQLUpdate(query, QStringLiteral("emrLote"), {{QStringLiteral("flSituacao"), literal(QStringLiteral("A"))}},
                              {{QStringLiteral("cdLote"), l2}});
                ExcluiHistoricoLoteSemMovimento(query, l2, f);
                AtualizaDatasHistoricoLote(query, l2, f);
            }
        }
        break;
    }
    default: break;
    }
    // Transfers between rooms skip the history. For the rest, the row without movements is removed
    // first and the dates are updated afterwards, for this phase and then for the next one if
    // there is one.
    if (temLote && t != QLatin1Char(TipoMovimento::TransfSala) && faseOk) {
        ExcluiHistoricoLoteSemMovimento(query, l, f);
        AtualizaDatasHistoricoLote(query, l, f);
        if (proxima > 0) {
            ExcluiHistoricoLoteSemMovimento(query, l, p);
            AtualizaDatasHistoricoLote(query, l, p);
        }
    }
    // Runs for every movement type, including those the switch leaves to default.
    FechaLotesDesclassificados(query);
}

// Sums the movements of hospital lots on the farm; a blank phase sums them over all phases.
qint64 TmrCustomSQL::RetornaSaldoHospital(TvdQuery& query, const QString& fase) {
    QStringList l{QStringLiteral("SELECT tbl1.*"), QStringLiteral("FROM ("), QStringLiteral("   SELECT SUM(qtAnimais) AS saldo"),
                  QStringLiteral("   FROM emrMovAnimais MV"), QStringLiteral("   WHERE MV.") + FiltroEmpresa(),
                  QStringLiteral("   AND ") + CondicaoLoteHospital(QStringLiteral("MV.cdLote"))};
    if (!fase.trimmed().isEmpty()) l << QStringLiteral("   AND MV.cdFase=") + CodigoSQL(fase);
    l << QStringLiteral(") AS tbl1");
    AbreTexto(query, l);
    return saldoAberto(query);
}

// Counts rows of type 'O' and sales whose flTipoVenda is 'O'. The phase always filters, while a
// blank lot takes in all lots.
qint64 TmrCustomSQL::RetornaSaldoLoteAproveitamento(TvdQuery& query, const QString& fase, const QString& lote) {
    const QString f = CodigoSQL(fase);
    QStringList l{QStringLiteral("SELECT tbl1.saldo, tbl1.cdAux"), QStringLiteral("FROM ("),
                  QStringLiteral("   SELECT SUM(-qtAnimais+qtAnimaisPosAbate) AS saldo, max(MV.cdMovAnimais) AS cdAux"),
                  QStringLiteral("   FROM emrMovAnimais MV"), QStringLiteral("   LEFT JOIN emrLote LO ON MV.cdLote=LO.cdLote"),
                  QStringLiteral("   WHERE MV.") + FiltroEmpresa(),
                  QStringLiteral("   And (flTipo = 'O' Or (flTipo = 'V' And flTipoVenda = 'O'))")};
    l << QStringLiteral("   AND ") + CondicaoFaseOuHospitalUnico(QStringLiteral("MV.cdLote"), QStringLiteral("MV.cdFase"), f);
    if (!lote.trimmed().isEmpty()) l << QStringLiteral("AND MV.cdLote=") + CodigoSQL(lote);
    l << QStringLiteral(") AS tbl1");
    AbreTexto(query, l);
    return saldoAberto(query);
}

// Average age in days at entry, weighted by the number of animals. Entries of 10 animals at 20
// days and 30 at 24 days give (200 + 720) / 40 = 23.
int TmrCustomSQL::RetornaIdadeEntradaLote(TvdQuery& query, const QString& lote, const QString& fase) {
    // The same sum is used as the divisor and in the test that replaces it by 1, which keeps the
    // division from failing when there are no entries.
    const QString entradas = QStringLiteral("SUM(IIF(M.qtAnimais>0,qtAnimais,0))");
    AbreTexto(query, {QStringLiteral("SELECT ") +
                          GetSQLInt(QStringLiteral("SUM(IIF(M.qtAnimais>0,(") +
                                    GetSQLDiferencaDias(QStringLiteral("M.dtMovimentacao"), QStringLiteral("M.dtNascimento")) +
                                    QStringLiteral("*qtAnimais),0))/") + QStringLiteral("IIF(") + entradas + QStringLiteral(" > 0,") +
                                    QStringLiteral(" ") + entradas + QStringLiteral(",1)")) +
                          QStringLiteral(" AS IdadeEntrada"),
                      QStringLiteral("FROM emrMovAnimais AS M"), QStringLiteral("WHERE M.cdEmpresa =") + CodigoSQL(vdAplicacao.GetEmpresa()),
                      QStringLiteral("AND M.cdFase =") + CodigoSQL(fase), QStringLiteral("AND M.cdLote =") + CodigoSQL(lote),
                      QStringLiteral("AND M.qtAnimais > 0")});
    const TvdField i = query.FieldByName(QStringLiteral("IdadeEntrada"));
    // No entries, a missing birth date throughout, or a negative average all come back as 0, so 0
    // does not prove an entry on the day of birth.
    if (i.IsNull() || i.AsInteger() <= 0) return 0;
    return static_cast<int>(i.AsInteger());
}

// Builds the tail of an IIF: the month list, then the period number as its result. Period 2 of 4
// has n = 3 and gives "(4,5,6), 2". The division is whole, so the periods cover the full year when
// periodosAno divides 12.
QString TmrCustomSQL::RetornaMesesPeriodo(int periodo, int periodosAno) {
    const int n = periodosAno > 0 ? 12 / periodosAno : 0;
    QStringList meses;
    for (int m = n * (periodo - 1) + 1; m <= n * periodo; ++m) meses << QString::number(m);
    return QStringLiteral("(") + meses.join(QLatin1Char(',')) + QStringLiteral("), ") + QString::number(periodo);
}

// Gives SQL that turns a date column into its period number. With 12 periods that is simply the
// month; with 1 it is the year itself, so a caller must compare it with a year and not with 1.
QString TmrCustomSQL::RetornaExpressaoPeriodoAno(const QString& coluna, int periodosAno) const {
    if (periodosAno == 12) return GetSQLMonth(coluna);
    if (periodosAno == 1) return GetSQLYear(coluna);
    if (periodosAno <= 0) return QStringLiteral(" NULL");
    const QString mes = GetSQLMonth(coluna);
    QString r;
    // Each turn opens one more IIF in the "else" place of the last. For 2 periods the text tests
    // months 1 to 6 for 1, then 7 to 12 for 2, then ends in NULL, and periodosAno closing
    // parentheses match the IIFs opened.
    for (int i = 1; i <= periodosAno; ++i) r += QStringLiteral("IIF(") + mes + QStringLiteral(" IN ") + RetornaMesesPeriodo(i, periodosAno) + QLatin1Char(',');
    return r + QStringLiteral(" NULL") + QString(periodosAno, QLatin1Char(')'));
}

// Leaves the query open with one row per cause and the animals lost to it. Blank filters are
// dropped, but the phase is always applied. Movements without a matching cause fall out through
// the INNER JOIN.
void TmrCustomSQL::RetornaMortesLoteCausa(TvdQuery& query, const QString& lote, const QDate& de, const QDate& ate,
                                          const QString& funcionario, const QString& faixaIdade, const QString& fase, int periodo,
                                          int periodosAno, bool usaDataSaida) {
    // This column serves both the date range and the period. H comes from a LEFT JOIN, so with
    // usaDataSaida a movement whose lot has no history or exit date fails any of those filters.
    const QString d = usaDataSaida ? QStringLiteral("H.dtSaida") : QStringLiteral("M.dtMovimentacao");
    // -1 means no limit on that side. The translated word for "all" skips the parsing, which
    // leaves both limits off.
    int idadeMin = -1, idadeMax = -1;
    if (faixaIdade.trimmed().compare(Traduz(QStringLiteral("Todas")), Qt::CaseInsensitive) != 0)
        ExtraiFaixaNumeros(faixaIdade, idadeMin, idadeMax);
    QStringList l{QStringLiteral("SELECT tbl1.*"),
                  QStringLiteral("FROM ("),
                  QStringLiteral("SELECT"),
                  QStringLiteral("SUM(ABS(M.qtAnimais)) AS Quantidade, C.nmCausa"),
                  QStringLiteral("FROM (emrMovAnimais M LEFT JOIN emrHistoricoLote AS H"),
                  QStringLiteral("      ON M.cdLote = H.cdLote AND M.cdFase = H.cdFase)"),
                  QStringLiteral("INNER JOIN emrCausa C ON M.cdCausa = C.cdCausa"),
                  QStringLiteral("WHERE M.") + FiltroEmpresa(),
                  QStringLiteral("AND M.cdFase = ") + CodigoSQL(fase),
                  QStringLiteral("AND M.flTipo = 'O'")};
    if (DataInformada(de)) l << QStringLiteral("AND ") + d + QStringLiteral(" >= ") + getFormatedDate(de);
    if (DataInformada(ate)) l << QStringLiteral("AND ") + d + QStringLiteral(" <= ") + getFormatedDate(ate);
    if (!lote.trimmed().isEmpty()) l << QStringLiteral("AND M.cdLote =") + CodigoSQL(lote);
    if (!funcionario.trimmed().isEmpty()) l << QStringLiteral("AND M.cdFuncionario = ") + CodigoSQL(funcionario);
    if (periodo != 0)
        l << QStringLiteral("AND ") + RetornaExpressaoPeriodoAno(d, periodosAno) + QStringLiteral(" = ") + QString::number(periodo) << QString();
    const QString idade = GetSQLDiferencaDias(QStringLiteral("M.dtMovimentacao"), QStringLiteral("M.dtNascimento"));
    if (idadeMin != -1) l << QStringLiteral("AND ") + idade + QStringLiteral(" >= ") + QString::number(idadeMin);
    if (idadeMax != -1) l << QStringLiteral("AND ") + idade + QStringLiteral(" <= ") + QString::number(idadeMax);
    // The order uses the signed sum, while Quantidade uses ABS. With losses stored as negatives, a
    // cause at -30 comes before one at -5, so the largest is first.
    l << QStringLiteral("GROUP BY C.nmCausa") << QStringLiteral("ORDER BY SUM(M.qtAnimais)") << QStringLiteral(") AS tbl1");
    AbreTexto(query, l);
}

// Type 1 groups active sows by reproductive state, type 2 by cycle, and any other type gives a
// single total. The five counters are filled for type 1 and stay 0 otherwise; the return value is
// the number of sows over all rows in each case.
int TmrCustomSQL::RetornaComposicaoRebanho(TvdQuery& query, int tipo, const QDate& data, int& marras, int& matrizes, int& vazias,
                                           int& gestantes, int& lactantes) {
    marras = matrizes = vazias = gestantes = lactantes = 0;
    // The date chooses the source and is not itself a filter. A past day reads the temporary table
    // Estoque, which must already hold the herd of that day; today, a later day or no date reads
    // emrMatriz.
    const bool passado = DataInformada(data) && data < QDate::currentDate();
    QString fonte, condicao, total;
    if (passado) {
        fonte = RetornaTabelaTemp(QStringLiteral("Estoque"));
        condicao = QStringLiteral("WHERE flSituacao = 'A'");
        total = QStringLiteral("(SELECT Count(cdMatriz) FROM ") + fonte + QStringLiteral(" WHERE flSituacao ='A')");
    } else {
        fonte = QStringLiteral("emrMatriz");
        condicao = QStringLiteral("WHERE ") + FiltroEmpresa() + QStringLiteral(" AND flSituacao = 'A'");
        total = QStringLiteral("(SELECT Count(cdMatriz) FROM emrMatriz WHERE ") + FiltroEmpresa() + QStringLiteral(" AND flSituacao ='A')");
    }
    // The state is tested before the cycle count, so a sow with nuCiclos 0 that is already 'G'
    // counts as pregnant. The numbers in prioridade follow the same tests and must change with
    // them, because the loop below relies on 1 to recognise the group with no cycles.
    const QString estado = QStringLiteral("IIF(flEstadoReprodutivo='G',") + TextoTraduzido(QStringLiteral("Gestantes")) +
                           QStringLiteral(",    IIF(flEstadoReprodutivo='L',") + TextoTraduzido(QStringLiteral("Lactantes")) +
                           QStringLiteral(",    IIF(nuCiclos=0,") + TextoTraduzido(ContextoGranja.TermoMarra() + QStringLiteral("s")) +
                           QLatin1Char(',') + TextoTraduzido(QStringLiteral("Vazias")) + QStringLiteral(")))");
    const QString prioridade = QStringLiteral("IIF(flEstadoReprodutivo='G', 3, IIF(flEstadoReprodutivo='L', 4,    IIF(nuCiclos=0, 1, 2)))");
    // chopped(1) takes off the closing quote of the translated literal so that a space can be
    // added inside it before closing it again. Cycle 3 then reads "Ciclo 3" where the word is not
    // translated.
    const QString ciclo = TextoTraduzido(QStringLiteral("Ciclo")).chopped(1) + QStringLiteral(" '") + GetSQLConcat() +
                          QStringLiteral("Trim(nuCiclos)");
    QStringList l{QStringLiteral("SELECT")};
    if (tipo == 1)
        l << QStringLiteral("flEstadoReprodutivo, ") << QStringLiteral("trim(") + estado + QStringLiteral(") AS EstadoReprodutivo,")
          << prioridade + QStringLiteral(" AS Prioridade,");
    else if (tipo == 2)
        l << QStringLiteral("nuCiclos, ") + ciclo + QStringLiteral(" AS Ciclo,");
    // The total is a subquery without grouping, so each group is measured against the whole active
    // herd: 30 sows of 120 give 25. The IIF divides by 1 when the total is 0.
    l << QStringLiteral("Count(cdMatriz) AS Quantidade,") << total + QStringLiteral(" AS TotalMatrizes,")
      << QStringLiteral("(") + GetSQLFloat(QStringLiteral("Count(cdMatriz)*100")) + QStringLiteral("/IIF(") + total +
             QStringLiteral(">0,") + total + QStringLiteral(",1)) AS perc")
      << QStringLiteral("FROM ") + fonte << condicao;
    // Grouping repeats the very expressions of the SELECT list, built once above, so the two
    // cannot drift apart.
    if (tipo == 1)
        l << QStringLiteral("GROUP BY flEstadoReprodutivo, ") + estado + QStringLiteral(", ") + prioridade
          << QStringLiteral("ORDER BY ") + prioridade;
    else if (tipo == 2)
        l << QStringLiteral("GROUP BY nuCiclos, ") + ciclo << QStringLiteral("ORDER BY nuCiclos");
    AbreTexto(query, l);
    int soma = 0;
    for (query.First(); !query.Eof(); query.Next()) {
        const int n = static_cast<int>(query.FieldByName(QStringLiteral("Quantidade")).AsInteger());
        soma += n;
        if (tipo != 1) continue;
        const QString e = query.FieldByName(QStringLiteral("flEstadoReprodutivo")).AsString().trimmed();
        // Rows in state 'V' are split by Prioridade into those with no cycles and the rest. A
        // state other than V, G or L still counts in soma but in none of the counters.
        if (e == QLatin1String("V")) {
            if (query.FieldByName(QStringLiteral("Prioridade")).AsInteger() == 1)
                marras += n;
            else
                vazias += n;
        } else if (e == QLatin1String("G")) {
            gestantes += n;
        } else if (e == QLatin1String("L")) {
            lactantes += n;
        }
    }
    // marras stay out of matrizes: 10 marras, 20 vazias, 60 gestantes and 30 lactantes give 110
    // here and 120 as the return value.
    matrizes = vazias + gestantes + lactantes;
    // Goes back to the first row, since the loop ran to the end and the caller receives the query
    // still open.
    query.First();
    return soma;
}
