// The movements of one lot as its lot card and the lot performance report print them: the
// kinds of movement each farm chose for the phase, one row per movement or summed per day.
#include "data/herd/mrCustomSQL.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/Fases.h"
#include "core/text/Traduz.h"

// Signed sum of the movements per phase and lot: +100 and -3 leave 97. It has no date limit, so a
// report over a period still shows the balance of the whole history. The text carries no alias;
// the caller names it and must join on both phase and lot, or rows would multiply.
QString TmrCustomSQL::RetornaSaldoFaseLote() {
    return QStringLiteral("(SELECT M.cdFase, M.cdLote, Sum(M.qtAnimais) AS Saldo  FROM emrMovAnimais AS M  GROUP BY M.cdFase, M.cdLote)");
}

namespace {
// The condition on M of each kind of movement the lot card may show (emrConfigRelFichaLote.cdCampo).
QString condicaoCampo(int campo) {
    // Each condition ends in " OR " so that the caller can string together as many as are
    // configured and cut the last one off.
    switch (campo) {
    case 1: return QStringLiteral("(M.flTipo = 'D') OR ");
    case 2: return QStringLiteral("(M.flTipo = 'C') OR ");
    // Type 'F' depends on both the sign and cdRelacionado: a positive quantity is an entry from
    // another phase. A NULL cdRelacionado does not satisfy <>7, so such a movement matches neither
    // this condition nor the one of case 11.
    case 3: return QStringLiteral("((M.flTipo = 'F') AND (M.qtAnimais > 0) AND (M.cdRelacionado<>7)) OR ");
    // Type 'L' moves animals between lots; the sign separates what came in, here, from what went
    // out, in case 12.
    case 4: return QStringLiteral("((M.flTipo = 'L') AND (M.qtAnimais > 0)) OR ");
    case 5: return QStringLiteral("((M.flTipo = 'V') AND (M.flTipoVenda = 'N')) OR ");
    // The report labels the sale kinds L, D and A as declassified piglets, donation and own
    // consumption. Kind 'O' has no code in this list, because RetornaDesempenhoLote adds it by
    // itself.
    case 6: return QStringLiteral("((M.flTipo = 'V') AND (M.flTipoVenda = 'L')) OR ");
    case 7: return QStringLiteral("((M.flTipo = 'V') AND (M.flTipoVenda = 'D')) OR ");
    case 8: return QStringLiteral("((M.flTipo = 'V') AND (M.flTipoVenda = 'A')) OR ");
    case 9: return QStringLiteral("(M.flTipo = 'O') OR ");
    // Related to 7, a negative 'F' movement is the one the report labels as declassification of
    // piglets; case 11 takes the other negative ones, which are transfers to a phase.
    case 10: return QStringLiteral("((M.flTipo = 'F') AND (M.qtAnimais < 0) AND (M.cdRelacionado=7)) OR ");
    case 11: return QStringLiteral("((M.flTipo = 'F') AND (M.qtAnimais < 0) AND (M.cdRelacionado<>7)) OR ");
    case 12: return QStringLiteral("((M.flTipo = 'L') AND (M.qtAnimais < 0)) OR ");
    // Both letters are internal replacement; the report tells them apart as females ('M') and
    // males ('R').
    case 13: return QStringLiteral("(M.flTipo IN ('M','R')) OR ");
    // An unknown code adds nothing to the list instead of breaking the condition.
    default: return {};
    }
}
// A translated text for a literal inside quotes the caller writes: "&" gone, apostrophes doubled.
QString t(const QString& texto) {
    // Doubling the apostrophes has to follow the translation, since the translated text may bring
    // one that the original lacks: d'água becomes d''água, which the SQL literal reads back as
    // one.
    QString r = Traduz(texto);
    r.remove(QLatin1Char('&'));
    return r.replace(QLatin1Char('\''), QStringLiteral("''"));
}
}  // namespace

// Uses the same query twice: first to read which kinds of movement to show, then to open the
// report, which stays open for the caller. The inner statement is the same in both forms; agrupado
// only wraps it in two more selects that sum and rename.
void TmrCustomSQL::RetornaDesempenhoLote(TvdQuery& query, const QString& cdLote, const QString& cdFase, bool agrupado,
                                         const QDate& inicio, const QDate& fim) {
    // Without a phase the configuration is looked up under phase -1, nmFase comes out NULL and the
    // phase condition is dropped, so movements of all the lot's phases are listed.
    const bool temFase = !cdFase.trimmed().isEmpty();
    // 1. The kinds of movement the farm's lot card shows in the phase; none configured: all.
    AbreTexto(query, {QStringLiteral("SELECT * "), QStringLiteral("FROM emrConfigRelFichaLote"),
                      QStringLiteral("WHERE cdEmpresa = ") + CodigoSQL(ContextoGranja.cdEmpresa),
                      QStringLiteral("AND cdFase = ") + (temFase ? CodigoSQL(cdFase) : QStringLiteral("-1"))});
    QString tipos;
    // Turns each configured code into its condition; the order of the rows does not matter, as the
    // parts are joined by OR.
    for (query.First(); !query.Eof(); query.Next()) tipos += condicaoCampo(int(query.FieldByName(QStringLiteral("cdCampo")).AsInteger()));
    // With no configuration tipos stays empty and no condition on the kind is added. The test has
    // to run before the query is closed.
    if (!query.IsEmpty()) {
        // Salvage sales always go with a configured list.
        tipos += QStringLiteral("((M.flTipo = 'V') AND (M.flTipoVenda = 'O')) OR ");
        // Takes off the last "OR " and leaves one blank before the closing parenthesis. There is
        // always something to cut, because the salvage condition was just added, even if no
        // configured code was known.
        tipos.chop(3);
        tipos = QStringLiteral("AND (") + tipos + QLatin1Char(')');
    }
    // The configuration is no longer needed, and the same query object opens the report at the
    // end.
    query.Close();

    const QString c = GetSQLConcat();
    // Texts from t carry no quotes of their own, so each place that uses them writes the quotes.
    const QString matriz = t(QStringLiteral("Matriz"));
    const QString macho = t(ContextoGranja.TermoReprodutor());
    // This system splits the normal sale into two labels, which also changes the number of
    // parentheses to close below.
    const bool multiplicadora = vdAplicacao.GetSistema() == QLatin1String("12");
    // Counterpart of a movement: the other farm, followed by the other lot when there is one, as
    // in "Farm - Lot", or else the registered entity. The text relies on the aliases emp, L2 and
    // E, which the joins further down must keep defining.
    const QString entidade = QStringLiteral("IIF(M.cdGranja is not null,emp.nmEmpresa") + c + QStringLiteral("IIF(L2.nmLote IS NOT NULL,' - '") +
                             c + QStringLiteral("L2.nmLote,''),E.nmEntidade)");

    // The outer select lets the final ORDER BY use the computed columns by name. Grouped, the
    // middle level sums under Aux names, keeping the sums apart from the columns they come from,
    // and the level above gives the usual names back. Age is weighted by animals: 10 aged 20 days
    // and 30 aged 24 give 920 / 40 = 23.
    QStringList l{QStringLiteral("SELECT * FROM (")};
    if (agrupado)
        l << QStringLiteral("SELECT nmLote, nmFase, Lote, TextoParceiro, nmParceiro,") << QStringLiteral("Prioridade, Situacao, Operacao, TipoOperacao,")
          << QStringLiteral("dtMovimentacao, Matriz,") << QStringLiteral("QuantidadeAux AS Quantidade, IdadeAux AS Idade,")
          << QStringLiteral("PesoTotalAux AS PesoTotal, PesoLeitao, ") << QStringLiteral("nmEntidade, nmEntidadeAux,")
          << QStringLiteral("nmCampo1, vlCampo1, nmCampo2, vlCampo2,") << QStringLiteral("SaldoAux AS Saldo, ValorAux AS Valor, ValorKg,")
          << QStringLiteral("lbValorTotal, lbValorKg, lbPesoLeitao, lbPesoTotal") << QStringLiteral("FROM (")
          << QStringLiteral("SELECT nmLote, nmFase, Lote, TextoParceiro, nmParceiro,") << QStringLiteral("Prioridade, Situacao, Operacao, TipoOperacao,")
          << QStringLiteral("dtMovimentacao, Matriz,")
          << QStringLiteral("SUM(Quantidade) AS QuantidadeAux, SUM(Idade*Quantidade)/IIF(SUM(Quantidade)>0,SUM(Quantidade),1) AS IdadeAux,")
          << QStringLiteral("SUM(PesoTotal) AS PesoTotalAux, SUM(PesoTotal)/IIF(SUM(Quantidade)>0,SUM(Quantidade),1) AS PesoLeitao, ")
          << QStringLiteral("nmEntidade, nmEntidade AS nmEntidadeAux,") << QStringLiteral("nmCampo1, vlCampo1, nmCampo2, vlCampo2,")
          << QStringLiteral("SUM(Saldo) AS SaldoAux, SUM(Valor) AS ValorAux, SUM(Valor)/IIF(SUM(PesoTotal)>0,SUM(PesoTotal),1) AS ValorKg,")
          << QStringLiteral("lbValorTotal, lbValorKg, lbPesoLeitao, lbPesoTotal") << QStringLiteral("FROM (");

    // 2. The inner statement, one row per movement.
    l << (temFase ? QStringLiteral("SELECT L.nmLote, CAST('") + t(RetornaNomeFase(cdFase.toInt(), false)) +
                        QStringLiteral("' AS VARCHAR(60)) AS nmFase,")
                  : QStringLiteral("SELECT L.nmLote, null AS nmFase,"));
    // The lot text takes its note only when that is not blank, and Prioridade is 1 for entries and
    // 2 for the rest, a zero quantity included.
    l << QStringLiteral("L.nmLote") + c + QStringLiteral("IIF(Trim(L.Obs)<>'',' - '") + c + QStringLiteral("L.Obs,'') AS Lote,")
      << QStringLiteral("IIF(E2.cdEntidade IS NOT NULL,'Parceiro:','') AS TextoParceiro,")
      << QStringLiteral("IIF(E2.cdEntidade IS NOT NULL,E2.nmEntidade,'') AS nmParceiro,") << QStringLiteral("IIF(M.qtAnimais>0,1,2) AS Prioridade,");
    // Nested IIFs turn flSituacao into text: closed, one of the phases 2 to 6, open, or empty.
    QString situacao = QStringLiteral("IIF(L.flSituacao='F','") + t(QStringLiteral("Fechado")) + QStringLiteral("',");
    for (int f = 2; f <= 6; ++f)
        situacao += QStringLiteral(" IIF(L.flSituacao='") + QString::number(f) + QStringLiteral("','") + t(RetornaNomeFase(f, false)) +
                    QStringLiteral("',");
    // Seven IIFs are open at this point, for 'F', the five phases and 'A', hence seven
    // parentheses. A change in the loop's range has to change this count and the one after the
    // second loop.
    situacao += QStringLiteral(" IIF(L.flSituacao='A','") + t(QStringLiteral("Aberto")) + QStringLiteral("',''))))))) ") + c;
    // The second situation brings its own slash inside the literal, so '4' and '5' print as the
    // two phase names with "/" between them, and a lot without a second situation gets no stray
    // slash.
    for (int f = 2; f <= 6; ++f)
        situacao += QStringLiteral(" IIF(L.flSituacao2='") + QString::number(f) + QStringLiteral("','/") + t(RetornaNomeFase(f, false)) +
                    QStringLiteral("',");
    situacao += QStringLiteral("''))))) AS Situacao,");
    l << situacao;
    l << QStringLiteral("IIF(M.qtAnimais>0,'") + t(QStringLiteral("Entradas")) + QStringLiteral("',   '") + t(QStringLiteral("Saídas")) +
             QStringLiteral("') AS Operacao,");
    // One chain of IIFs names the movement, and the first condition that holds wins. Every IIF
    // opened here stays open until the end of the chain.
    QString tipo = QStringLiteral("IIF(M.flTipo='D','") + t(QStringLiteral("Desmame")) + QStringLiteral("',") +
                   QStringLiteral("     IIF(M.flTipo='C','") + t(QStringLiteral("Compra")) + QStringLiteral("',");
    // Number of IIFs the chain leaves open, to be closed in one go at its end. Those opened and
    // closed within a branch, such as the one on cdRelacionado, do not count. Adding a kind of
    // movement means raising this number.
    int fecha = 12;
    if (multiplicadora) {
        // The normal sale is divided by flTipoVendaMult: 'A' for slaughter, 'LE' or 'LO' for
        // selection. A normal sale with another value matches no later condition either and ends
        // as "Não Identificado".
        tipo += QStringLiteral("     IIF((M.flTipo='V') and (M.flTipoVenda='N') and (M.flTipoVendaMult = 'A'),'") + t(QStringLiteral("Venda de Abate")) +
                QStringLiteral("',") +
                QStringLiteral("     IIF((M.flTipo='V') and (M.flTipoVenda='N') and ((M.flTipoVendaMult = 'LE') or (M.flTipoVendaMult = 'LO')),'") +
                t(QStringLiteral("Venda de Seleção")) + QStringLiteral("',");
        // Two conditions stand here in place of one, so one more parenthesis has to be closed.
        fecha = 13;
    } else {
        tipo += QStringLiteral("     IIF((M.flTipo='V') and (M.flTipoVenda='N'),'") + t(QStringLiteral("Venda - Normal")) + QStringLiteral("',");
    }
    // For type 'F' only cdRelacionado equal to 7 reads as declassification; any other value, NULL
    // included, takes the second branch and reads as a transfer between phases.
    tipo += QStringLiteral("     IIF((M.flTipo='V') and (M.flTipoVenda='L'),'") + t(QStringLiteral("Venda - Leitão Desclassificados")) +
            QStringLiteral("',") + QStringLiteral("     IIF((M.flTipo='V') and (M.flTipoVenda='D'),'") +
            t(QStringLiteral("Outras Saídas - Doação")) + QStringLiteral("',") + QStringLiteral("     IIF((M.flTipo='V') and (M.flTipoVenda='A'),'") +
            t(QStringLiteral("Outras Saídas - Auto-Consumo")) + QStringLiteral("',") +
            QStringLiteral("     IIF((M.flTipo='V') and (M.flTipoVenda='O'),'") + t(QStringLiteral("Venda - Aproveitamento")) + QStringLiteral("',") +
            QStringLiteral("     IIF(M.flTipo='O','") + t(QStringLiteral("Morte")) + QStringLiteral("',") +
            QStringLiteral("     IIF(M.flTipo='F',IIF(M.cdRelacionado=7,'") + t(QStringLiteral("Desclassificação de Leitão")) + QStringLiteral("','") +
            t(QStringLiteral("Transferência entre Fases")) + QStringLiteral("'),");
    // Unlike the texts from t, this one holds its own quotes, because it may grow into a whole
    // expression: for lots that meet the hospital condition the phase name is appended to the
    // label.
    QString transfLote = QStringLiteral("'") + t(QStringLiteral("Transferência entre Lotes")) + QStringLiteral("'");
    if (HospitalUnico(ContextoGranja.flHospital))
        transfLote = QStringLiteral("IIF(") + CondicaoHospitalUnico(QStringLiteral("M.cdLote")) + QLatin1Char(',') + transfLote + c +
                     QStringLiteral("' - '") + c + QStringLiteral("F.nmFase,") + transfLote + QLatin1Char(')');
    // Ends the chain: the type 'P' test is the innermost IIF, its else is the label for unknown
    // kinds, and QString(fecha, ')') writes the pending parentheses.
    tipo += QStringLiteral("     IIF(M.flTipo='L',") + transfLote + QLatin1Char(',') + QStringLiteral("     IIF(M.flTipo IN ('M','R'),'") +
            t(QStringLiteral("Reposição Interna")) + QStringLiteral("'") + c + QStringLiteral("IIF(M.flTipo='M',' (") + t(QStringLiteral("Fêmeas")) +
            QStringLiteral(")',' (") + t(QStringLiteral("Machos")) + QStringLiteral(")'),") + QStringLiteral("     IIF(M.flTipo='P','") +
            t(QStringLiteral("Parto")) + QStringLiteral("','") + t(QStringLiteral("Não Identificado")) + QStringLiteral("'") +
            QString(fecha, QLatin1Char(')')) + QStringLiteral(" AS TipoOperacao,");
    l << tipo;
    // Quantities lose their sign after the adjustment: -50 with 2 in qtAnimaisPosAbate gives 48.
    // Without a birth date the movement date takes its place, so the age is 0. The nmCampo and
    // vlCampo columns are label and value pairs, tested in parallel chains: a change to a case in
    // one must be made in the other. A phase transfer shows the related phase, except that
    // movements in phase 7 show the other lot instead.
    l << QStringLiteral("M.dtMovimentacao, Ma.ID1 AS Matriz,") << QStringLiteral("ABS(M.qtAnimais+M.qtAnimaisPosAbate) AS Quantidade,")
      << QStringLiteral("Round(") + GetSQLDateToInt(QStringLiteral("M.dtMovimentacao"), true) + QLatin1Char('-') +
             GetSQLDateToInt(QStringLiteral("IIF(NOT M.dtNascimento IS NULL, M.dtNascimento, M.dtMovimentacao)"), true) +
             QStringLiteral(") AS Idade,")
      << QStringLiteral("M.Peso AS PesoTotal, (M.Peso/ABS(M.qtAnimais+M.qtAnimaisPosAbate)) AS PesoLeitao, ")
      << entidade + QStringLiteral(" AS nmEntidade,") << entidade + QStringLiteral(" AS nmEntidadeAux,")
      << QStringLiteral("IIF(M.flTipo IN ('D','P'),'") + matriz + QStringLiteral("',IIF((M.flTipo='F') AND (M.cdRelacionado<>7),IIF(M.qtAnimais>0,'") +
             t(QStringLiteral("Origem")) + QStringLiteral("','") + t(QStringLiteral("Destino")) + QStringLiteral("'),")
      << QStringLiteral("    IIF(M.flTipo='L',IIF(M.qtAnimais>0,'") + t(QStringLiteral("Lote de Origem")) + QStringLiteral("','") +
             t(QStringLiteral("Lote de Destino")) + QStringLiteral("'),IIF(M.flTipo IN ('M','R'),IIF(M.flTipo='M','") + matriz + QStringLiteral("','") +
             macho + QStringLiteral("'),NULL)))) AS nmCampo1,")
      << QStringLiteral("IIF(M.flTipo IN ('D','P'),Ma.ID1,IIF((M.flTipo='F') AND (M.cdRelacionado<>7) AND (M.cdFase <> 7),F2.nmFase,")
      << QStringLiteral("IIF((M.flTipo='L') OR ((M.flTipo='F') AND (M.cdFase = 7)),L2.nmLote,")
      << QStringLiteral("IIF(M.flTipo IN ('M','R'),IIF(M.flTipo='M',MAT.ID1") + c + QStringLiteral("IIF(MAT.ID2 IS NOT NULL,' - '") + c +
             QStringLiteral("MAT.ID2,''),REP.ID1") + c + QStringLiteral("IIF(REP.ID2 IS NOT NULL,' - '") + c +
             QStringLiteral("REP.ID2,'')),NULL)))) AS vlCampo1,")
      << QStringLiteral("IIF(M.flTipo='C','") + t(QStringLiteral("Fornecedor")) + QStringLiteral("',IIF(M.flTipo='V','Comprador',IIF(M.flTipo='O','") +
             t(QStringLiteral("Causa")) + QStringLiteral("',NULL))) AS nmCampo2,")
      << QStringLiteral("IIF(M.flTipo IN ('C','V'),") + entidade + QStringLiteral(",IIF(M.flTipo='O',C.nmCausa,NULL)) AS vlCampo2,")
      << QStringLiteral("SL.Saldo, M.Valor, M.Valor/IIF(M.Peso>0,M.Peso,1) AS ValorKg,")
      << QStringLiteral("IIF(M.flTipo IN ('C','V'),'") + t(QStringLiteral("Valor total (R$)")) + QStringLiteral("','') AS lbValorTotal, ")
      << QStringLiteral("IIF(M.flTipo IN ('C','V'),'") + t(QStringLiteral("Valor Kg (R$)")) + QStringLiteral("','') AS lbValorKg, ")
      << QStringLiteral("IIF(M.flTipo <> 'O','") + t(QStringLiteral("Peso leitão (kg)")) + QStringLiteral("','') AS lbPesoLeitao,")
      << QStringLiteral("IIF(M.flTipo <> 'O','") + t(QStringLiteral("Peso total (kg)")) + QStringLiteral("','') AS lbPesoTotal");
    const QString loc = ContextoGranja.flLocalizacao;
    // The third pair exists only in the detailed form, since the grouped levels list their columns
    // and do not carry it.
    if (!agrupado) {
        // Room names are shown for the location settings 'A' and 'M'. Otherwise the two columns
        // still come, as NULL, so the result keeps the same columns.
        if (loc == QLatin1String("A") || loc == QLatin1String("M"))
            l << QStringLiteral(", '") + t(QStringLiteral("Localização")) + QStringLiteral("' as nmCampo3, S.nmSala As vlCampo3");
        else
            l << QStringLiteral(", NULL as nmCampo3, NULL As vlCampo3");
    }
    // 3. Sources.
    l << QStringLiteral("FROM emrMovAnimais AS M") << QStringLiteral("INNER JOIN emrLote AS L ON M.cdLote = L.cdLote")
      << QStringLiteral("LEFT JOIN evdEntidade AS E2 ON L.cdEntidade = E2.cdEntidade") << QStringLiteral("LEFT JOIN emrFase AS F ON M.cdFase = F.cdFase")
      << QStringLiteral("LEFT JOIN ") + RetornaSaldoFaseLote() + QStringLiteral(" AS SL ON M.cdLote = SL.cdLote AND M.cdFase = SL.cdFase")
      << QStringLiteral("LEFT JOIN emrLote AS L2 ON M.cdLote2 = L2.cdLote") << QStringLiteral("LEFT JOIN emrFase AS F2 ON M.cdRelacionado = F2.cdFase")
      << QStringLiteral("LEFT JOIN emrCausa AS C ON M.cdCausa = C.cdCausa") << QStringLiteral("LEFT JOIN emrDesmame AS D ON M.cdMovAnimais2 = D.cdMovAnimais")
      << QStringLiteral("LEFT JOIN emrMatriz AS Ma ON D.cdMatriz = Ma.cdMatriz") << QStringLiteral("LEFT JOIN evdEntidade AS E ON M.cdEntidade = E.cdEntidade")
      << QStringLiteral("LEFT JOIN emrMatriz AS MAT ON M.cdMovAnimais = MAT.cdMovAnimais")
      << QStringLiteral("LEFT JOIN emrReprodutor AS REP ON M.cdMovAnimais = REP.cdMovAnimais")
      << QStringLiteral("LEFT JOIN emrEmpresa AS emp ON M.cdgranja = emp.cdEmpresa") << QStringLiteral("LEFT JOIN emrSala As S On M.cdSalaLOte = S.cdSala");
    // 4. Conditions.
    l << QStringLiteral("WHERE M.") + FiltroEmpresa() << QStringLiteral("AND M.cdLote = ") + CodigoSQL(cdLote);
    // Mirrors the phase used for the configuration above, so that the kinds and the movements
    // belong to the same phase.
    if (temFase) l << QStringLiteral("AND M.cdFase = ") + CodigoSQL(cdFase);
    // Both dates are inclusive, and each is left out on its own when not given.
    if (DataInformada(inicio)) l << QStringLiteral("AND M.dtMovimentacao >=") + getFormatedDate(inicio);
    if (DataInformada(fim)) l << QStringLiteral("AND M.dtMovimentacao <=") + getFormatedDate(fim);
    // The text already begins with "AND (" and closes itself, so its ORs cannot loosen the
    // conditions before it.
    if (!tipos.isEmpty()) l << tipos;
    // 5. Grouped: one row per day, kind and counterpart.
    if (agrupado)
        l << QStringLiteral(")") << QStringLiteral("GROUP BY nmLote, nmFase, Lote, TextoParceiro, nmParceiro,")
          << QStringLiteral("Prioridade, Situacao, Operacao, TipoOperacao, dtMovimentacao, Matriz, nmEntidade,")
          << QStringLiteral("nmCampo1, vlCampo1, nmCampo2, vlCampo2, lbValorTotal, lbValorKg, lbPesoLeitao, lbPesoTotal") << QStringLiteral(")");
    // Closes the parenthesis opened by the very first line. Operacao sorts by its printed text, so
    // "Entradas" comes ahead of "Saídas" in the untranslated wording.
    l << QStringLiteral(") ORDER BY Operacao, TipoOperacao, dtMovimentacao");
    AbreTexto(query, l);
}
