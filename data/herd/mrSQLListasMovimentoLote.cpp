// Deaths, lot-to-lot and phase-to-phase transfers listed for the reports, and the mean birth
// date of the animals that entered a lot, stamped on every new lot movement.
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/listas/LiteraisLista.h"
#include "core/text/Traduz.h"
#include "data/herd/ContextoGranja.h"
#include "data/herd/TiposRebanho.h"
#include "data/herd/mrCustomSQL.h"

namespace {

// Filters may carry the word NULL as text, so " null " counts as empty here, in upper or lower
// case, just like a blank.
bool vazio(const QString& texto) {
    const QString t = texto.trimmed();
    return t.isEmpty() || t.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0;
}

// Where this holds, phase 2 is replaced by phase 0 before the movements are filtered, both in the
// mean birth date and in the phase transfers.
bool segregadoDesmame() { return ContextoGranja.flSPS.trimmed() == QLatin1String("D"); }

// The multiplier-farm edition filters deaths by the covering's crossbreed too.
bool edicaoMultiplicadora() { return vdAplicacao.GetSistema() == QLatin1String("12"); }

// "ORDER BY" and the caller's column list, checked against plain column names.
QString ordenacao(const QString& ordem) {
    // An empty order gives an empty text, and the callers then add no line to the SQL.
    return vazio(ordem) ? QString() : QStringLiteral("ORDER BY ") + ListaSQL::OrdemVerificada(ordem);
}

}  // namespace

// The quantity-weighted mean birth date, as a day number, of the entries of the lot (all
// lots when empty) in the phase and room, up to a date when one is given; 0 when none.
static double mediaNascimentoEntradas(TvdQuery& query, const TmrCustomSQL& s, const QString& empresa, const QString& lote,
                                      const QString& fase, const QString& sala, const QDate& ate) {
    // which phase's entries count: maternity lots of a segregated-weaning farm live in
    // phase 0; the hospital (and the single hospital's lot) in any phase
    const QString f = fase.trimmed();
    // Left empty, this means no phase condition at all. The order of the tests matters: phase 2 of
    // a segregated farm becomes 0 before the hospital cases are looked at. So "2" gives 0 there,
    // "9" or "h" gives no condition, and "3" gives 3 unless the lot is the single hospital's.
    QString condicaoFase;
    // The lot is tested for being filled first, so EhLoteHospitalUnico is not asked about an empty
    // one.
    const bool hospitalUnico = !vazio(lote) && ContextoGranja.flHospital.trimmed() == QLatin1String("U") &&
                               TmrCustomSQL::EhLoteHospitalUnico(lote);
    if (f == QLatin1String("2") && segregadoDesmame())
        condicaoFase = QStringLiteral("0");
    else if (f.compare(QLatin1String("H"), Qt::CaseInsensitive) == 0 || f == QLatin1String("9") || hospitalUnico)
        condicaoFase.clear();
    else if (!vazio(f))
        condicaoFase = TmrCustomSQL::CodigoSQL(f);

    // Without a company the current one of the application is used, so the mean does not mix
    // companies.
    const QString e = TmrCustomSQL::CodigoSQL(vazio(empresa) ? vdAplicacao.GetEmpresa() : empresa);
    // The inner query sums birth day times animals and the animals; the outer one divides. With 10
    // animals born on day 100 and 30 on day 104 this is (1000 + 3120) / 40 = 103. Rows with a
    // negative quantity are exits and are left out. The divisor falls back to 1 when nothing is
    // found, and the NULL sum then reads as 0 below.
    QStringList l{QStringLiteral("SELECT valorTmp / IIF(qtEntrada > 0, qtEntrada, 1) AS dtMediaEstoque"),
                  QStringLiteral("FROM ("),
                  QStringLiteral("   SELECT SUM(qtAnimais) AS qtEntrada,"),
                  QStringLiteral("          SUM(") + s.GetSQLDateToFloat(QStringLiteral("dtNascimento")) +
                      QStringLiteral(" * qtAnimais) AS valorTmp"),
                  QStringLiteral("   FROM emrMovAnimais"),
                  QStringLiteral("   WHERE cdEmpresa = ") + e,
                  QStringLiteral("   AND qtAnimais > 0")};
    if (!vazio(lote)) l << QStringLiteral("   AND cdLote = ") + TmrCustomSQL::CodigoSQL(lote);
    if (!condicaoFase.isEmpty()) l << QStringLiteral("   AND cdFase = ") + condicaoFase;
    if (!vazio(sala)) l << QStringLiteral("   AND cdSalaLote = ") + TmrCustomSQL::CodigoSQL(sala);
    if (TmrCustomSQL::DataInformada(ate)) l << QStringLiteral("   AND dtMovimentacao <= ") + s.getFormatedDate(ate);
    l << QStringLiteral(") AS tbl1");
    // The caller's query is reused: it is closed before its text is replaced and handed back
    // closed, so whatever it held before is lost. The value has to be read before the second
    // Close.
    query.Close();
    query.SQL() = l;
    query.Open();
    const TvdField media = query.IsEmpty() ? TvdField() : query.FieldByName(QStringLiteral("dtMediaEstoque"));
    const double r = media.IsNull() ? 0 : media.AsFloat();
    query.Close();
    return r > 0 ? r : 0;
}

double TmrCustomSQL::RetornaDataMediaEstoque(TvdQuery& query, const QString& empresa, const QDate& /*data*/, const QString& lote,
                                             const QString& fase, const QString& sala) {
    // Passes an empty date as the limit, so the entries count whatever their date.
    return mediaNascimentoEntradas(query, *this, empresa, lote, fase, sala, QDate());
}

QDate TmrCustomSQL::RetornaDataNascimentoMediaLote(TvdQuery& query, const QString& empresa, const QString& lote,
                                                   const QString& fase, const QDate& data) {
    // Covers all rooms of the lot, up to the given date. A mean of 0 means no entries were found
    // and becomes an invalid QDate, which callers must test for.
    const double media = mediaNascimentoEntradas(query, *this, empresa, lote, fase, {}, data);
    return media > 0 ? DataDoDiaSerial(media) : QDate();
}

// Lists deaths in one of three ways that differ in the date the period applies to: the weaning,
// the lot's exit from the phase, or the death itself. If porDesmame and porSaidaLote are both set,
// porDesmame wins, in the joins and in the conditions alike. Breed, covering group and order apply
// to all three.
void TmrCustomSQL::RetornaMortesMaternidade(TvdQuery& query, const TFiltroMortesLote& f) {
    const bool funcHora = ContextoGranja.Flag(QStringLiteral("flFuncHora")) == QLatin1String("S");
    QStringList l{QStringLiteral("SELECT ") + RetornaIdentificacaoAnimal(QStringLiteral("M"), QStringLiteral("R")) + QStringLiteral(" AS ID,"),
                  QStringLiteral("M.cdMatriz, ML.dtMovimentacao, ABS(ML.qtAnimais) AS qtAnimais, C.nmCausa, F.nmFase,"),
                  NomeLoteCortado(QStringLiteral("L")) + QStringLiteral(" AS nmLote,")};
    // The employee and hour columns exist in both cases; when the farm does not record them they
    // are typed NULLs, so the report finds the same names.
    if (funcHora)
        l << TextoTraduzido(QStringLiteral("Funcionário")) + QStringLiteral(" AS lbFuncionario, FU.nmFuncionario,")
          << TextoTraduzido(QStringLiteral("Hora")) + QStringLiteral(" AS lbHora, ") +
                 GetSQLFormatDate(QStringLiteral("ML.Hora"), QStringLiteral("hh:nn")) + QStringLiteral(" AS Hora");
    else
        l << QStringLiteral("CAST(NULL AS VARCHAR(30)) AS lbFuncionario, CAST(NULL AS VARCHAR(30)) AS nmFuncionario,")
          << QStringLiteral("CAST(NULL AS VARCHAR(30)) AS lbHora, CAST(NULL AS VARCHAR(5)) AS Hora");
    // For deaths cdRelacionado holds the farrowing, and sow and breed are reached through it. The
    // LEFT JOINs keep a death without a farrowing until a condition on P, CO or M is added, since
    // NULL does not pass it.
    l << QStringLiteral("FROM emrMovAnimais ML") << QStringLiteral("LEFT JOIN emrParto P ON ML.cdRelacionado = P.cdParto")
      << QStringLiteral("LEFT JOIN emrCobertura CO ON P.cdCobertura = CO.cdCobertura")
      << QStringLiteral("LEFT JOIN emrMatriz M ON P.cdMatriz = M.cdMatriz") << QStringLiteral("LEFT JOIN emrRaca R ON M.cdRaca = R.cdRaca")
      << QStringLiteral("LEFT JOIN emrCausa C ON ML.cdCausa = C.cdCausa") << QStringLiteral("LEFT JOIN emrFase F ON ML.cdFase = F.cdFase")
      << QStringLiteral("LEFT JOIN emrLote L ON ML.cdLote = L.cdLote")
      << QStringLiteral("LEFT JOIN emrFuncionario FU ON ML.cdFuncionario = FU.cdFuncionario");
    // The extra table must be joined under the same flag that selects its conditions below, as
    // those refer to D or H2.
    if (f.porDesmame)
        l << QStringLiteral("LEFT JOIN emrDesmame D ON D.cdCobertura = CO.cdCobertura");
    else if (f.porSaidaLote)
        l << QStringLiteral("LEFT JOIN emrHistoricoLote H2 ON H2.cdLote = ML.cdLote AND H2.cdFase = ML.cdFase");
    l << QStringLiteral("WHERE ML.") + FiltroEmpresa() << QStringLiteral("AND ML.flTipo = 'O'");

    const bool comFim = DataInformada(f.fim);
    // These helpers append straight to the SQL, so the WHERE must already be there when they are
    // called. Each skips an empty value; a period with just one end stays open on the other.
    auto intervalo = [&](const QString& coluna) {
        if (DataInformada(f.inicio)) l << QStringLiteral("AND ") + coluna + QStringLiteral(" >= ") + getFormatedDate(f.inicio);
        if (comFim) l << QStringLiteral("AND ") + coluna + QStringLiteral(" <= ") + getFormatedDate(f.fim);
    };
    auto codigo = [&](const QString& coluna, const QString& valor) {
        if (!vazio(valor)) l << QStringLiteral("AND ") + coluna + QStringLiteral(" = ") + CodigoSQL(valor);
    };
    auto lista = [&](const QString& coluna, const QString& valores) {
        if (!vazio(valores)) l << QStringLiteral("AND ") + coluna + QStringLiteral(" IN (") + ListaCodigosSQL(valores) + QStringLiteral(")");
    };
    auto sala = [&] { codigo(QStringLiteral("P.cdSala"), f.sala); };
    auto cicloFornecedorCruzamento = [&] {
        codigo(QStringLiteral("CO.Ciclo"), f.ciclo);
        codigo(QStringLiteral("M.cdEntidade"), f.fornecedor);
        if (edicaoMultiplicadora()) codigo(QStringLiteral("CO.cdCruzamento"), f.cruzamento);
    };

    if (f.porDesmame) {
        // Taking the final weaning alone avoids repeating a death once for every partial weaning
        // of the same covering.
        l << QStringLiteral("AND D.flDesmameParcial = 'N'");
        codigo(QStringLiteral("ML.cdFase"), f.fase);
        intervalo(QStringLiteral("D.dtDesmame"));
        sala();
        cicloFornecedorCruzamento();
    } else if (f.porSaidaLote) {
        // With a phase given, a lot whose situation is still that phase is left out, so the list
        // has lots that have moved on. Phase 2 requires flSituacao <> '2' and phase 2 in both the
        // death and the history row. The situation is compared as text, the phases as numbers.
        if (!vazio(f.fase)) {
            l << QStringLiteral("AND L.flSituacao <> ") + getFormatedString(CodigoSQL(f.fase));
            codigo(QStringLiteral("ML.cdFase"), f.fase);
            codigo(QStringLiteral("H2.cdFase"), f.fase);
        }
        intervalo(QStringLiteral("H2.dtSaida"));
        sala();
        lista(QStringLiteral("ML.cdLote"), f.lotes);
    } else {
        intervalo(QStringLiteral("ML.dtMovimentacao"));
        lista(QStringLiteral("M.cdMatriz"), f.matrizes);
        codigo(QStringLiteral("ML.cdFase"), f.fase);
        lista(QStringLiteral("ML.cdLote"), f.lotes);
        codigo(QStringLiteral("ML.cdCausa"), f.causa);
        codigo(QStringLiteral("ML.cdFuncionario"), f.funcionario);
        sala();
        // Lots with code zero or below are left out unless the death is in phase 7; deaths without
        // a lot stay. The parentheses keep the ORs from cancelling the conditions before them.
        if (!f.todosLotes) l << QStringLiteral("AND (ML.cdLote > 0 OR ML.cdLote IS NULL OR ML.cdFase = 7)");
        cicloFornecedorCruzamento();
    }
    lista(QStringLiteral("M.cdRaca"), f.racas);
    codigo(QStringLiteral("CO.cdGrupoCobertura"), f.grupoCobertura);
    const QString o = ordenacao(f.ordem);
    if (!o.isEmpty()) l << o;
    AbreTexto(query, l);
}

// The average weight of a transfer's piglets: weight over the animals moved (none taken as 1).
static QString pesoLeitao() {
    // Exits are stored with negative quantities, hence the ABS: a weight of 130 over -20 animals
    // gives 6.5. The query must name the movement table ML.
    return QStringLiteral("ML.Peso / IIF(ABS(ML.qtAnimais) > 0, ABS(ML.qtAnimais), 1) AS PesoLeitao");
}

// Reads the exit row of a transfer, the one with the negative quantity, where cdLote is the origin
// and cdLote2 the destination. Dropping that condition would let entry rows in too. The quantity
// is shown as positive, and the date limits are inclusive and optional.
void TmrCustomSQL::RetornaTransferenciasLote(TvdQuery& query, const QString& loteOrigem, const QDate& inicio, const QDate& fim,
                                             const QString& loteDestino, const QString& fase, const QString& ordem) {
    QStringList l{QStringLiteral("SELECT ML.dtMovimentacao, ") + NomeLoteCortado(QStringLiteral("LO")) + QStringLiteral(" AS LoteOrigem, ") +
                      NomeLoteCortado(QStringLiteral("LD")) + QStringLiteral(" AS LoteDestino,"),
                  QStringLiteral("F.nmFase, ") + TextoTraduzido(QStringLiteral("Fase")) + GetSQLConcat() + QStringLiteral("': '") +
                      GetSQLConcat() + QStringLiteral("F.nmFase AS Fase,"),
                  QStringLiteral("ABS(ML.qtAnimais) AS qtAnimais, ML.Peso, ") + pesoLeitao(),
                  QStringLiteral("FROM emrMovAnimais ML"),
                  QStringLiteral("LEFT JOIN emrLote LO ON ML.cdLote = LO.cdLote"),
                  QStringLiteral("LEFT JOIN emrLote LD ON ML.cdLote2 = LD.cdLote"),
                  QStringLiteral("LEFT JOIN emrFase F ON ML.cdFase = F.cdFase"),
                  QStringLiteral("WHERE ML.") + FiltroEmpresa(),
                  QStringLiteral("AND ML.flTipo = 'L'"),
                  QStringLiteral("AND ML.qtAnimais < 0")};
    if (DataInformada(inicio)) l << QStringLiteral("AND ML.dtMovimentacao >= ") + getFormatedDate(inicio);
    if (DataInformada(fim)) l << QStringLiteral("AND ML.dtMovimentacao <= ") + getFormatedDate(fim);
    if (!vazio(loteOrigem)) l << QStringLiteral("AND ML.cdLote = ") + CodigoSQL(loteOrigem);
    if (!vazio(loteDestino)) l << QStringLiteral("AND ML.cdLote2 = ") + CodigoSQL(loteDestino);
    if (!vazio(fase)) l << QStringLiteral("AND ML.cdFase = ") + CodigoSQL(fase);
    const QString o = ordenacao(ordem);
    if (!o.isEmpty()) l << o;
    AbreTexto(query, l);
}

// Works like the lot transfers, but for type F the column cdRelacionado holds the destination
// phase, not a farrowing as it does for deaths. The type condition must therefore stay together
// with the join on FD.
void TmrCustomSQL::RetornaTransferenciasFase(TvdQuery& query, const QString& faseOrigem, const QDate& inicio, const QDate& fim,
                                             const QString& faseDestino, const QString& lote, const QString& ordem) {
    QStringList l{QStringLiteral("SELECT ML.dtMovimentacao, L.nmLote, FO.nmFase AS FaseOrigem, FD.nmFase AS FaseDestino,"),
                  QStringLiteral("ABS(ML.qtAnimais) AS qtAnimais, ML.Peso, ") + pesoLeitao(),
                  QStringLiteral("FROM emrMovAnimais ML"),
                  QStringLiteral("LEFT JOIN emrFase FO ON ML.cdFase = FO.cdFase"),
                  QStringLiteral("LEFT JOIN emrFase FD ON ML.cdRelacionado = FD.cdFase"),
                  QStringLiteral("LEFT JOIN emrLote L ON ML.cdLote = L.cdLote"),
                  QStringLiteral("WHERE ML.") + FiltroEmpresa(),
                  QStringLiteral("AND ML.flTipo = 'F'"),
                  QStringLiteral("AND ML.qtAnimais < 0")};
    if (DataInformada(inicio)) l << QStringLiteral("AND ML.dtMovimentacao >= ") + getFormatedDate(inicio);
    if (DataInformada(fim)) l << QStringLiteral("AND ML.dtMovimentacao <= ") + getFormatedDate(fim);
    if (!vazio(faseOrigem)) {
        // maternity transfers of a segregated-weaning farm are stored under phase 0
        QString o = CodigoSQL(faseOrigem);
        if (o == QLatin1String("2") && segregadoDesmame()) o = QStringLiteral("0");
        l << QStringLiteral("AND ML.cdFase = ") + o;
    }
    // The destination is compared as given; the change from phase 2 to 0 applies to the origin
    // alone.
    if (!vazio(faseDestino)) l << QStringLiteral("AND ML.cdRelacionado = ") + CodigoSQL(faseDestino);
    if (!vazio(lote)) l << QStringLiteral("AND ML.cdLote = ") + CodigoSQL(lote);
    const QString o = ordenacao(ordem);
    if (!o.isEmpty()) l << o;
    AbreTexto(query, l);
}
