// Listings of the pharmacy's and the material store's launches. A launch may have a
// linked launch created from it (LV2/LM2: the consumption of a purchase, or the buying
// farm's purchase of a sale to a farm of this database) and that one another on the other
// farm (LV3/LM3: the buying farm's consumption), which gives a sale's destination lot.
#include "data/herd/mrCustomSQL.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/Fases.h"
#include "core/sql/listas/LiteraisLista.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "core/util/Sessao.h"

namespace {

// A code that filters only when it is a number above 0.
QString acimaDeZero(const QString& codigo) {
    // Blank text means no filter, so it returns before a literal is built.
    if (codigo.trimmed().isEmpty()) return {};
    const QString c = TmrCustomSQL::CodigoSQL(codigo);
    // Text that toLongLong cannot read counts as 0. A literal 12 comes back as 12, while 0, -3 and
    // NULL give an empty string, on which the callers add no condition.
    return c != QLatin1String("NULL") && c.toLongLong() > 0 ? c : QString();
}

// A code that filters when given and not 0.
QString informado(const QString& codigo) {
    if (codigo.trimmed().isEmpty()) return {};
    const QString c = TmrCustomSQL::CodigoSQL(codigo);
    // Negative codes pass here, unlike in acimaDeZero: -3 still filters. Only 0, NULL and blank
    // mean that no code was given.
    return c == QLatin1String("0") || c == QLatin1String("NULL") ? QString() : c;
}

// Read at each call, so a statement built after the user changes farm gets the new one.
QString empresaAtual() { return TmrCustomSQL::CodigoSQL(vdAplicacao.GetEmpresa()); }

// A template for the farm's name as a scalar subselect; %1 takes the alias of the launch table
// (LV, LM or L). It yields NULL when no farm has that cdGranja. arg() returns a new string, so the
// template stays as it is for the next use.
const QString nomeGranja = QStringLiteral("(SELECT nmEmpresa FROM emrEmpresa AS E2 WHERE E2.cdEmpresa = %1.cdGranja)");

// The launch-type condition: "A" stands for both adjustment types.
QString condicaoTipo(const TmrCustomSQL& s, const QString& alias, const QString& tipo) {
    // The type is compared trimmed, and the condition starts with AND, so it may only follow a
    // WHERE that is already written.
    if (tipo.trimmed() == QLatin1String("A")) return QStringLiteral("AND ") + alias + QStringLiteral(".flTipoLancamento IN ('0','1')");
    return QStringLiteral("AND ") + alias + QStringLiteral(".flTipoLancamento = ") + s.getFormatedString(tipo.trimmed());
}

}  // namespace

// ---- movements of the pharmacy and the material store ------------------------------------------

void TmrCustomSQL::RetornaMovimentosVacina(TvdQuery& query, const QString& cdLancamento, const QDate& inicio, const QDate& fim,
                                           const QString& cdVacina, const QString& cdEntidade, const QString& cdLote,
                                           const QString& tipoLancamento, bool incluiInativos) {
    // Lists launches with quantities and values made positive; direction is told by tipoMovimento
    // instead. For a sale ("V") the path is LV, the sale, to LV2, the buying farm's purchase, to
    // LV3, that farm's consumption. The LV3 columns and the LV3 join both depend on this flag and
    // must change together.
    const bool venda = tipoLancamento.trimmed() == QLatin1String("V");
    // This farm setting adds the join to the lot (LO) and its entity (EL). Like the sale flag, it
    // governs a column and a join, and one without the other would leave an unknown alias in the
    // SQL.
    const bool pelaCompra = ContextoGranja.flConsumoVacinaPelaCompra;
    // A negative cdEntidade stands for a farm: -7 is looked up as cdEmpresa 7 in emrEmpresa. A
    // NULL cdEntidade fails the comparison and falls to E.nmEntidade, which the outer join leaves
    // NULL.
    const QString nomeEntidadeNegativa =
        QStringLiteral("IIF(LV.cdEntidade < 0,(SELECT nmEmpresa FROM emrEmpresa AS E2 WHERE E2.cdEmpresa = ABS(LV.cdEntidade)),E.nmEntidade)");
    // The statement is wrapped in an outer SELECT so that ORDER BY can use the output names. The
    // sign of LV.qtVacina decides the texts, and ABS is applied only to what is shown: -5 at a
    // unit value of 2 gives quantity 5, "Saída", "Comprador" and total 10. A quantity of 0 or NULL
    // also reads as "Saída". When cdGranja is set, the farm's name replaces the entity's.
    QStringList l{QStringLiteral("SELECT * FROM ("),
                  QStringLiteral("SELECT"),
                  QStringLiteral("LV.cdLancamentoVacina, LV.cdVacina, LV.dtLancamento, LV.flTipoLancamento, LV.cdGranja,"),
                  QStringLiteral("ABS(LV.qtVacina) AS qtVacina, ABS(LV.vlUnitario) AS vlUnitario,"),
                  QStringLiteral("IIF(LV.qtVacina>0,") + ComoTexto(TextoTraduzido(QStringLiteral("Entrada"))) + QLatin1Char(',') +
                      ComoTexto(TextoTraduzido(QStringLiteral("Saída"))) + QStringLiteral(") AS tipoMovimento,"),
                  QStringLiteral("IIF(LV.qtVacina>0,") + ComoTexto(TextoTraduzido(QStringLiteral("Fornecedor"))) + QLatin1Char(',') +
                      ComoTexto(TextoTraduzido(QStringLiteral("Comprador"))) + QStringLiteral(") AS nmCampoEntidade,"),
                  QStringLiteral("V.nmVacina, V.flTipo, LV.cdEntidade, LV.deObsAcerto, V.unidadeCompra, V.unidadeConsumo,"),
                  QStringLiteral("IIF(LV.cdGranja IS NOT NULL,"),
                  QStringLiteral("      ") + nomeGranja.arg(QStringLiteral("LV")) + QLatin1Char(','),
                  QStringLiteral("       E.nmEntidade) AS nmCompradorFornecedor, IIF(LV.cdGranja IS NOT NULL,") + nomeGranja.arg(QStringLiteral("LV")) +
                      QStringLiteral(",E.nmEntidade) AS nmEntidade,"),
                  QStringLiteral("LV.cdNota, N.nuNota,"),
                  QStringLiteral("ABS(LV.qtVacina * LV.vlUnitario) AS ValorTotal,"),
                  QStringLiteral("LV2.cdLote, LV2.cdFase,")};
    // Both branches yield the same column names, so a reader of the result finds them whatever the
    // type. In a sale, nmEntidadeAUX joins partner and phase, as in "Farm B (Phase 4)". Each part
    // is replaced by '' when NULL, because || with a NULL operand would make the whole text NULL.
    if (venda)
        l << QStringLiteral("LV3.cdLote AS cdLoteDestino, LV3.cdFase AS cdFaseDestino, LV3.nmLote, LV3.nmFase AS nmFaseDestino,")
          << QStringLiteral("IIF(") + nomeEntidadeNegativa + QStringLiteral(" IS NOT NULL,")
          << nomeEntidadeNegativa + QStringLiteral(",'') || ")
          << QStringLiteral("IIF(LV3.nmFase IS NOT NULL,' ('||LV3.nmFase||')','') AS nmEntidadeAUX,");
    else
        l << QStringLiteral("NULL AS cdLoteDestino, NULL AS cdFaseDestino, NULL AS nmLote, NULL AS nmFaseDestino,")
          << QStringLiteral("E.nmEntidade AS nmEntidadeAUX,");
    // Gives "lot - entity", or just the lot name when the lot has no entity. This is the last
    // column, so neither form ends in a comma.
    l << (pelaCompra ? QStringLiteral("LO.nmLote || IIF(EL.nmEntidade IS NOT NULL, ' - '||EL.nmEntidade, '') AS Lote")
                     : QStringLiteral("NULL AS Lote"));
    // The four opening parentheses are closed by these four joins, one each, so the optional joins
    // below can be added or left out freely. Outer joins keep a launch that has no vaccine row,
    // entity, note or linked launch. A launch with two linked launches comes out as two rows.
    l << QStringLiteral("FROM ((((emrLancamentoVacina LV") << QStringLiteral("LEFT JOIN emrVacina V ON LV.cdVacina = V.cdVacina)")
      << QStringLiteral("LEFT JOIN evdEntidade E ON LV.cdEntidade = E.cdEntidade)") << QStringLiteral("LEFT JOIN evdNota AS N ON LV.cdNota = N.cdNota)")
      << QStringLiteral("LEFT JOIN emrLancamentoVacina AS LV2 ON LV.cdLancamentoVacina = LV2.cdLancamentoVacinaOrigem)");
    // The lot is that of the linked launch LV2, not the listed launch's own. The parenthesised
    // pair makes EL the entity of the lot, apart from E, the entity of the launch.
    if (pelaCompra)
        l << QStringLiteral("LEFT JOIN (emrLote AS LO LEFT JOIN evdEntidade AS EL") << QStringLiteral("ON LO.cdEntidade = EL.cdEntidade) ON LV2.cdLote = LO.cdLote");
    // Only launches of other farms enter LV3, which keeps this farm's own consumption from being
    // taken for the destination. The join hangs on LV2's key and so must come after LV2. The alias
    // LO inside the subselect does not clash with the outer LO.
    if (venda)
        l << QStringLiteral("LEFT JOIN (SELECT L.cdLancamentoVacina, L.cdLancamentoVacinaOrigem, L.cdLote, L.cdFase, LO.nmLote, F.nmFase ")
          << QStringLiteral("            FROM (emrLancamentoVacina AS L LEFT JOIN emrLote AS LO ON L.cdLote = LO.cdLote)")
          << QStringLiteral("            LEFT JOIN emrFase AS F ON L.cdFase = F.cdFase")
          << QStringLiteral("            WHERE L.cdEmpresa <>") + empresaAtual() + QStringLiteral(") AS LV3")
          << QStringLiteral("ON LV3.cdLancamentoVacinaOrigem = LV2.cdLancamentoVacina");
    // This condition is always present, so each optional one after it can begin with AND.
    l << QStringLiteral("WHERE LV.") + FiltroEmpresa();
    if (const QString c = informado(cdLancamento); !c.isEmpty()) l << QStringLiteral("AND LV.cdLancamentoVacina = ") + c;
    // Either end may be left out. Both are inclusive: a launch dated exactly inicio or fim is
    // listed.
    if (DataInformada(inicio)) l << QStringLiteral("AND LV.dtLancamento >= ") + getFormatedDate(inicio);
    if (DataInformada(fim)) l << QStringLiteral("AND LV.dtLancamento <= ") + getFormatedDate(fim);
    if (const QString c = acimaDeZero(cdVacina); !c.isEmpty()) l << QStringLiteral("AND LV.cdVacina = ") + c;
    // A code of 0 or below adds no condition, so the negative codes that stand for farms cannot be
    // picked out through this parameter.
    if (const QString c = acimaDeZero(cdEntidade); !c.isEmpty()) l << QStringLiteral("AND LV.cdEntidade = ") + c;
    // Filtering on the outer-joined LV2 drops the launches that have no linked launch, so with a
    // lot given the outer join acts as an inner one.
    if (const QString c = acimaDeZero(cdLote); !c.isEmpty()) l << QStringLiteral("AND LV2.cdLote = ") + c;
    // The test is on the vaccine, not the launch. It also drops a launch whose vaccine row is not
    // found, as flSituacao is then NULL.
    if (!incluiInativos) l << QStringLiteral("  AND V.flSituacao = 'A'");
    if (!tipoLancamento.trimmed().isEmpty()) l << condicaoTipo(*this, QStringLiteral("LV"), tipoLancamento);
    // The parenthesis closes the derived table opened in the first line. The newest launches come
    // first, and those of one day are ordered by vaccine name.
    l << QStringLiteral(")") << QStringLiteral("ORDER BY dtLancamento DESC, nmVacina");
    AbreTexto(query, l);
}

// A sibling of RetornaMovimentosVacina with the same joins and direction texts, but with the
// quantity signed, cost columns added and no lot filter. A change to the shared joins or filters
// has to be made in both.
void TmrCustomSQL::SelectLancamentoVacina(TvdQuery& query, const QString& cdLancamento, const QDate& inicio, const QDate& fim,
                                          const QString& cdVacina, const QString& cdEntidade, const QString& tipoLancamento,
                                          bool incluiInativos) {
    const bool venda = tipoLancamento.trimmed() == QLatin1String("V");
    const bool pelaCompra = ContextoGranja.flConsumoVacinaPelaCompra;
    // LV.qtVacina keeps its sign here while the unit value and ValorTotal are positive: an
    // outgoing 5 at 2 reads -5, 2 and 10. Code that sums quantities from this result therefore
    // gets a balance, not a volume.
    QStringList l{QStringLiteral("SELECT * FROM ("),
                  QStringLiteral("SELECT"),
                  QStringLiteral("LV.cdLancamentoVacina, LV.cdVacina, LV.dtLancamento, LV.flTipoLancamento,LV.cdGranja,"),
                  QStringLiteral("LV.qtVacina, ABS(LV.vlUnitario) AS vlUnitario,"),
                  QStringLiteral("IIF(LV.qtVacina>0,") + ComoTexto(TextoTraduzido(QStringLiteral("Entrada"))) + QLatin1Char(',') +
                      ComoTexto(TextoTraduzido(QStringLiteral("Saída"))) + QStringLiteral(") AS tipoMovimento,"),
                  QStringLiteral("IIF(LV.qtVacina>0,") + ComoTexto(TextoTraduzido(QStringLiteral("Fornecedor"))) + QLatin1Char(',') +
                      ComoTexto(TextoTraduzido(QStringLiteral("Comprador"))) + QStringLiteral(") AS nmCampoEntidade,"),
                  QStringLiteral("V.nmVacina, V.flTipo, LV.cdEntidade, LV.deObsAcerto, V.unidadeCompra, V.unidadeConsumo,"),
                  QStringLiteral("IIF(LV.cdGranja IS NOT NULL,"),
                  QStringLiteral("      ") + nomeGranja.arg(QStringLiteral("LV")) + QLatin1Char(','),
                  QStringLiteral("       E.nmEntidade) AS nmEntidade,"),
                  QStringLiteral("LV.cdNota, N.nuNota,"),
                  QStringLiteral("ABS(LV.qtVacina * LV.vlUnitario) AS ValorTotal,"),
                  QStringLiteral("LV2.cdLote, LV2.cdFase,")};
    // These two columns exist only for type "V". A caller that reads cdLoteDestino or
    // cdFaseDestino must have asked for sales.
    if (venda) l << QStringLiteral("LV3.cdLote AS cdLoteDestino, LV3.cdFase AS cdFaseDestino,");
    l << (pelaCompra ? QStringLiteral("LO.nmLote || IIF(EL.nmEntidade IS NOT NULL, ' - '||EL.nmEntidade, '') AS Lote")
                     : QStringLiteral("NULL AS Lote"));
    // NULL cost and NULL quantity both count as 0, so the total is never NULL: cost 2 with
    // quantity -5 gives 10, and a launch without cost gives 0. The line opens with a comma because
    // either form of the Lote column before it ends without one.
    l << QStringLiteral(", coalesce(LV.vlCustoAtual,0) as vlCustoAtual, (coalesce(LV.vlCustoAtual,0) * ABS(coalesce(LV.qtVacina,0))) AS vlCustoTotal");
    l << QStringLiteral("FROM ((((emrLancamentoVacina LV") << QStringLiteral("LEFT JOIN emrVacina V ON LV.cdVacina = V.cdVacina)")
      << QStringLiteral("LEFT JOIN evdEntidade E ON LV.cdEntidade = E.cdEntidade)") << QStringLiteral("LEFT JOIN evdNota AS N ON LV.cdNota = N.cdNota)")
      << QStringLiteral("LEFT JOIN emrLancamentoVacina AS LV2 ON LV.cdLancamentoVacina = LV2.cdLancamentoVacinaOrigem)");
    if (pelaCompra)
        l << QStringLiteral("LEFT JOIN (emrLote AS LO LEFT JOIN evdEntidade AS EL") << QStringLiteral("ON LO.cdEntidade = EL.cdEntidade) ON LV2.cdLote = LO.cdLote");
    // The same path to the destination as in RetornaMovimentosVacina, but only the codes are
    // brought, so the lot and phase tables are not joined.
    if (venda)
        l << QStringLiteral("LEFT JOIN (SELECT cdLancamentoVacina, cdLancamentoVacinaOrigem, cdLote, cdFase ")
          << QStringLiteral("            FROM emrLancamentoVacina") << QStringLiteral("            WHERE cdEmpresa <>") + empresaAtual() + QStringLiteral(") AS LV3")
          << QStringLiteral("ON LV3.cdLancamentoVacinaOrigem = LV2.cdLancamentoVacina");
    l << QStringLiteral("WHERE LV.") + FiltroEmpresa();
    // The launch key goes through informado, so 0 and blank list all launches, while the vaccine
    // and entity filters below also ignore negative codes.
    if (const QString c = informado(cdLancamento); !c.isEmpty()) l << QStringLiteral("AND LV.cdLancamentoVacina = ") + c;
    if (DataInformada(inicio)) l << QStringLiteral("AND LV.dtLancamento >= ") + getFormatedDate(inicio);
    if (DataInformada(fim)) l << QStringLiteral("AND LV.dtLancamento <= ") + getFormatedDate(fim);
    if (const QString c = acimaDeZero(cdVacina); !c.isEmpty()) l << QStringLiteral("AND LV.cdVacina = ") + c;
    if (const QString c = acimaDeZero(cdEntidade); !c.isEmpty()) l << QStringLiteral("AND LV.cdEntidade = ") + c;
    if (!incluiInativos) l << QStringLiteral("  AND V.flSituacao = 'A'");
    if (!tipoLancamento.trimmed().isEmpty()) l << condicaoTipo(*this, QStringLiteral("LV"), tipoLancamento);
    l << QStringLiteral(")") << QStringLiteral("ORDER BY dtLancamento DESC, nmVacina");
    AbreTexto(query, l);
}

// The material store's counterpart of RetornaMovimentosVacina. Its links run LM to LM2 to LM3 and
// carry an account (cdConta) besides lot and phase, and its lot column follows the material's own
// farm setting, not the vaccines'.
void TmrCustomSQL::RetornaMovimentosMaterial(TvdQuery& query, const QString& cdLancamento, const QDate& inicio, const QDate& fim,
                                             const QString& cdMaterial, const QString& cdEntidade, const QString& cdLote,
                                             const QString& tipoLancamento, bool incluiInativos) {
    const bool venda = tipoLancamento.trimmed() == QLatin1String("V");
    const bool pelaCompra = ContextoGranja.flConsumoMaterialPelaCompra;
    // The total is cast to five decimals before ABS. The sign of LM.qtMaterial gives the direction
    // as for vaccines: -3 at 4 shows quantity 3, "Saída" and total 12. The farm's name is used for
    // the partner when cdGranja is set.
    QStringList l{QStringLiteral("SELECT * FROM ("),
                  QStringLiteral("SELECT"),
                  QStringLiteral("LM.cdLancamentoMaterial, LM.cdMaterial, LM.dtLancamento, LM.flTipoLancamento, LM.cdGranja,"),
                  QStringLiteral("ABS(LM.qtMaterial * 1.00) AS qtMaterial, ABS(LM.vlUnitario * 1.00) AS vlUnitario,"),
                  QStringLiteral("IIF(LM.qtMaterial>0,") + ComoTexto(TextoTraduzido(QStringLiteral("Entrada"))) + QLatin1Char(',') +
                      ComoTexto(TextoTraduzido(QStringLiteral("Saída"))) + QStringLiteral(") AS tipoMovimento,"),
                  QStringLiteral("IIF(LM.qtMaterial>0,") + ComoTexto(TextoTraduzido(QStringLiteral("Fornecedor"))) + QLatin1Char(',') +
                      ComoTexto(TextoTraduzido(QStringLiteral("Comprador"))) + QStringLiteral(") AS nmCampoEntidade,"),
                  QStringLiteral("M.nmMaterial, LM.cdEntidade, LM.deObsAcerto,"),
                  QStringLiteral("IIF(LM.cdGranja IS NOT NULL,"),
                  QStringLiteral("      ") + nomeGranja.arg(QStringLiteral("LM")) + QLatin1Char(','),
                  QStringLiteral("       E.nmEntidade) AS nmEntidade,"),
                  QStringLiteral("LM.cdNota, N.nuNota,"),
                  QStringLiteral("ABS(CAST(LM.qtMaterial * LM.vlUnitario AS NUMERIC(18,5)) * 1.00) AS ValorTotal,"),
                  QStringLiteral("LM2.cdLote, LM2.cdFase, LM2.cdConta,")};
    // Selected only for sales, together with the LM3 join further down; both need the same flag.
    // cdContaDestino is the account on the buying farm's consumption.
    if (venda) l << QStringLiteral("LM3.cdLote AS cdLoteDestino, LM3.cdFase AS cdFaseDestino, LM3.cdConta as cdContaDestino,");
    l << (pelaCompra ? QStringLiteral("LO.nmLote || IIF(EL.nmEntidade IS NOT NULL, ' - '||EL.nmEntidade, '') AS Lote")
                     : QStringLiteral("NULL AS Lote"));
    // A NULL cost counts as 0, but the quantity has no such default, so a NULL quantity leaves
    // vlCustoTotal NULL.
    l << QStringLiteral(", coalesce(LM.vlCustoAtual,0) as vlCustoAtual, (coalesce(LM.vlCustoAtual,0) * ABS(LM.qtMaterial)) as vlCustoTotal");
    // Unlike in the vaccine listings, one parenthesis opens here and stays open across all these
    // joins, the optional lot join included.
    l << QStringLiteral("FROM (emrLancamentoMaterial LM") << QStringLiteral("LEFT JOIN emrMaterial M ON LM.cdMaterial = M.cdMaterial")
      << QStringLiteral("LEFT JOIN evdEntidade E ON LM.cdEntidade = E.cdEntidade") << QStringLiteral("LEFT JOIN evdNota AS N ON LM.cdNota = N.cdNota")
      << QStringLiteral("LEFT JOIN emrLancamentoMaterial AS LM2 ON LM.cdLancamentoMaterial = LM2.cdLancamentoMaterialOrigem");
    if (pelaCompra)
        l << QStringLiteral("LEFT JOIN (emrLote AS LO LEFT JOIN evdEntidade AS EL") << QStringLiteral("ON LO.cdEntidade = EL.cdEntidade) ON LM2.cdLote = LO.cdLote");
    // Closes the parenthesis opened after FROM. It has to come after the optional lot join and
    // before the LM3 join, and is written whichever of the two is used.
    l << QStringLiteral(")");
    // Limited to the other farms, so that LM3 can only be a launch made from the purchase LM2 on
    // the buying farm's side.
    if (venda)
        l << QStringLiteral("LEFT JOIN (SELECT cdLancamentoMaterial, cdLancamentoMaterialOrigem, cdLote, cdFase, cdConta ")
          << QStringLiteral("            FROM emrLancamentoMaterial") << QStringLiteral("            WHERE cdEmpresa <>") + empresaAtual() + QStringLiteral(") AS LM3")
          << QStringLiteral("ON LM3.cdLancamentoMaterialOrigem = LM2.cdLancamentoMaterial");
    l << QStringLiteral("WHERE LM.") + FiltroEmpresa();
    if (const QString c = informado(cdLancamento); !c.isEmpty()) l << QStringLiteral("AND LM.cdLancamentoMaterial = ") + c;
    if (DataInformada(inicio)) l << QStringLiteral("AND LM.dtLancamento >= ") + getFormatedDate(inicio);
    if (DataInformada(fim)) l << QStringLiteral("AND LM.dtLancamento <= ") + getFormatedDate(fim);
    if (const QString c = acimaDeZero(cdMaterial); !c.isEmpty()) l << QStringLiteral("AND LM.cdMaterial = ") + c;
    if (const QString c = acimaDeZero(cdEntidade); !c.isEmpty()) l << QStringLiteral("AND LM.cdEntidade = ") + c;
    // As with vaccines, the lot is looked for on the linked launch, so a launch without one
    // disappears once a lot is given.
    if (const QString c = acimaDeZero(cdLote); !c.isEmpty()) l << QStringLiteral("AND LM2.cdLote = ") + c;
    if (!tipoLancamento.trimmed().isEmpty()) l << condicaoTipo(*this, QStringLiteral("LM"), tipoLancamento);
    // Looks at the material's status, so the past launches of an inactive material are hidden too
    // unless incluiInativos is set.
    if (!incluiInativos) l << QStringLiteral("AND M.flSituacao = 'A'");
    l << QStringLiteral(")") << QStringLiteral("ORDER BY dtLancamento DESC, nmMaterial");
    AbreTexto(query, l);
}

// ---- movement report rows ----------------------------------------------------------------------

void TmrCustomSQL::SelectRelMovVacina(QStringList& sql, const QString& tipoLancamento, const QDate& inicio, const QDate& fim,
                                      const QString& tipoVacina, const QString& cdVacina, const QString& cdEntidade,
                                      const QString& cdGranja, const QString& cdLote, const QString& tipoParceiro,
                                      const QString& ordem, bool somenteAtivos) const {
    // The order flag is checked before anything is added to sql, so an unknown or blank flag
    // throws and leaves the caller's list as it was. The X. prefix refers to the derived table
    // named at the end of the statement. Order "T" sorts by the translated type text, so the
    // sequence of the groups can change with the language.
    QString ordenacao;
    const QString o = ordem.trimmed();
    if (o == QLatin1String("V"))
        ordenacao = QStringLiteral("X.nmVacina, X.dtLancamento, X.nmEntidade");
    else if (o == QLatin1String("E"))
        ordenacao = QStringLiteral("X.nmEntidade, X.dtLancamento, X.nmVacina");
    else if (o == QLatin1String("T"))
        ordenacao = QStringLiteral("X.Tipo, X.dtLancamento, X.nmVacina");
    else if (o == QLatin1String("X"))
        ordenacao = QStringLiteral(" X.dtLancamento, X.cdVacina, X.nuNota, X.qtVacina, X.nmEntidade");
    else
        throw EvdErro(QStringLiteral("Flag Inválido para o parâmetro 'Ordem', em 'SelectRelMovVacina'"));

    const bool pelaCompra = ContextoGranja.flConsumoVacinaPelaCompra;
    // Lines are appended, not replaced, so the list should arrive empty. vlCustoAtual is per
    // purchase unit, and relacaoUnidade brings it down to the consumption unit: cost 50 with
    // relation 10 gives vlCusto 5. For a quantity of -20, vlCustoTotal is then 1000 and
    // ValorTotalConsumo 100.
    sql << QStringLiteral("SELECT * ") << QStringLiteral("FROM (") << QStringLiteral("SELECT L.dtLancamento, V.cdVacina, V.nmVacina, V.unidadeCompra,")
        << QStringLiteral("V.unidadeConsumo, ABS(L.qtVacina) AS qtVacina, L.vlUnitario,") << QStringLiteral("(L.vlCustoAtual / V.relacaoUnidade) AS vlCusto,")
        << QStringLiteral("(L.vlCustoAtual * ABS(L.qtVacina)) AS vlCustoTotal, L.vlCustoAtual,")
        << QStringLiteral("IIF(V.flTipo = 'V', ") + ComoTexto(TextoTraduzido(QStringLiteral("Vacina"))) + QLatin1Char(',')
        << QStringLiteral("    ") + ComoTexto(TextoTraduzido(QStringLiteral("Medicamento"))) + QStringLiteral(") AS Tipo, N.nuNota,")
        << QStringLiteral("IIF(L.cdGranja IS NOT NULL,") << QStringLiteral("      ") + nomeGranja.arg(QStringLiteral("L")) + QLatin1Char(',')
        << QStringLiteral("      E.nmEntidade) AS nmEntidade,") << QStringLiteral("(ABS(L.qtVacina) * L.vlUnitario) AS ValorTotalCompra,")
        << QStringLiteral("(ABS(L.qtVacina) * (L.vlCustoAtual / V.relacaoUnidade)) AS ValorTotalConsumo,")
        << ComoTexto(QStringLiteral("IIF(L.qtVacina>0,'E','S')"), 1) + QStringLiteral(" AS flTipoMovimentacao,");
    // The lot's label and value stay in the result as NULL when the setting is off, so a report
    // bound to these columns still finds them.
    sql << (pelaCompra ? ComoTexto(TextoTraduzido(QStringLiteral("Lote"))) +
                             QStringLiteral(" AS nmCampoLote, LO.nmLote || IIF(EL.nmEntidade IS NOT NULL, ' - '||EL.nmEntidade, '') AS Lote")
                       : QStringLiteral("NULL AS nmCampoLote, NULL AS Lote"));
    // The inner join leaves out launches without a vaccine row, where the listings keep them. LV2
    // is joined whatever the setting, because the lot filter below may need it. Two launches
    // linked to one purchase give two rows, each with the full quantity.
    sql << QStringLiteral("FROM ((((emrLancamentoVacina L") << QStringLiteral("INNER JOIN emrVacina V ON L.cdVacina = V.cdVacina)")
        << QStringLiteral("LEFT JOIN evdEntidade E ON L.cdEntidade = E.cdEntidade)") << QStringLiteral("LEFT JOIN evdNota AS N ON L.cdNota = N.cdNota)")
        << QStringLiteral("LEFT JOIN emrLancamentoVacina AS LV2 ON L.cdLancamentoVacina = LV2.cdLancamentoVacinaOrigem)");
    if (pelaCompra) {
        // a consumption carries its own lot; a purchase shows the lot of the consumption made from it
        sql << QStringLiteral("LEFT JOIN (emrLote AS LO LEFT JOIN evdEntidade AS EL");
        sql << (tipoLancamento.trimmed() == QLatin1String("U") ? QStringLiteral("ON LO.cdEntidade = EL.cdEntidade) ON L.cdLote = LO.cdLote")
                                                                : QStringLiteral("ON LO.cdEntidade = EL.cdEntidade) ON LV2.cdLote = LO.cdLote"));
    }
    // The period is not optional here: both dates go in without the DataInformada test that the
    // listings make.
    sql << QStringLiteral("WHERE L.") + FiltroEmpresa() << QStringLiteral("AND L.dtLancamento >= ") + getFormatedDate(inicio)
        << QStringLiteral("AND L.dtLancamento <= ") + getFormatedDate(fim);
    // The type is compared as a single value; condicaoTipo and its "A" for both adjustments are
    // not used in the reports.
    if (!tipoLancamento.trimmed().isEmpty()) sql << QStringLiteral("AND L.flTipoLancamento = ") + getFormatedString(tipoLancamento.trimmed());
    if (!tipoVacina.trimmed().isEmpty()) sql << QStringLiteral("AND V.flTipo = ") + getFormatedString(tipoVacina.trimmed());
    if (const QString c = acimaDeZero(cdVacina); !c.isEmpty()) sql << QStringLiteral("AND L.cdVacina = ") + c;
    if (somenteAtivos) sql << QStringLiteral("AND V.flSituacao = 'A'");
    const QString entidade = acimaDeZero(cdEntidade), granja = acimaDeZero(cdGranja), parceiro = tipoParceiro.trimmed();
    // The specific cases come first and the general ones after. "E" with entity 12 lists only that
    // entity; "E" without a usable code lists launches that have an entity, or neither entity nor
    // farm. "S" without a farm lists those with only a farm. "T" adds nothing, even if an entity
    // is given, and any other value still filters by entity when there is one.
    if (parceiro == QLatin1String("E") && !entidade.isEmpty())
        sql << QStringLiteral("AND L.cdEntidade = ") + entidade;
    else if (parceiro == QLatin1String("S") && !granja.isEmpty())
        sql << QStringLiteral("AND L.cdGranja = ") + granja;
    else if (parceiro == QLatin1String("E"))
        sql << QStringLiteral("AND ((L.cdEntidade IS NOT NULL) OR ((L.cdEntidade IS NULL) AND (L.cdGranja IS NULL)))");
    else if (parceiro == QLatin1String("S"))
        sql << QStringLiteral("AND (L.cdEntidade IS NULL) AND (L.cdGranja IS NOT NULL)");
    else if (parceiro != QLatin1String("T") && !entidade.isEmpty())
        sql << QStringLiteral("AND L.cdEntidade = ") + entidade;
    if (const QString c = acimaDeZero(cdLote); !c.isEmpty()) {
        // the lot join exists only when consumption is recorded at purchase; without it the
        // lot is read where that join would have found it
        const bool propria = tipoLancamento.trimmed() == QLatin1String("U");
        // Each alias used here exists in its own case: LO needs the setting on, while L and LV2
        // are always joined. Whichever is chosen, launches without that lot drop out.
        sql << QStringLiteral("AND ") + (pelaCompra ? QStringLiteral("LO") : propria ? QStringLiteral("L") : QStringLiteral("LV2")) +
                   QStringLiteral(".cdLote = ") + c;
    }
    // The name X given here is what the prefixes in ordenacao refer to; renaming one means
    // renaming the other.
    sql << QStringLiteral(") AS X") << QStringLiteral("ORDER BY ") + ordenacao;
}

// Builds into a fresh list, as the builder appends. A bad order flag throws before the query is
// touched.
void TmrCustomSQL::AbreRelMovVacina(TvdQuery& query, const QString& tipoLancamento, const QDate& inicio, const QDate& fim,
                                    const QString& tipoVacina, const QString& cdVacina, const QString& cdEntidade, const QString& cdGranja,
                                    const QString& cdLote, const QString& tipoParceiro, const QString& ordem, bool somenteAtivos) {
    QStringList l;
    SelectRelMovVacina(l, tipoLancamento, inicio, fim, tipoVacina, cdVacina, cdEntidade, cdGranja, cdLote, tipoParceiro, ordem,
                       somenteAtivos);
    AbreTexto(query, l);
}

void TmrCustomSQL::SelectRelMovMaterial(QStringList& sql, const QString& tipoLancamento, const QDate& inicio, const QDate& fim,
                                        const QString& cdMaterial, const QString& cdEntidade, const QString& cdGranja,
                                        const QString& tipoParceiro, const QString& ordem, bool somenteAtivos) const {
    // Checked before the list is touched, as in the vaccine report, but with its own flags: "M"
    // takes the place of "V", and there is no order by type. The names carry no prefix because the
    // derived table is left unnamed.
    QString ordenacao;
    const QString o = ordem.trimmed();
    if (o == QLatin1String("M"))
        ordenacao = QStringLiteral("nmMaterial, dtLancamento, nmEntidade");
    else if (o == QLatin1String("E"))
        ordenacao = QStringLiteral("nmEntidade, dtLancamento, nmMaterial");
    else if (o == QLatin1String("X"))
        ordenacao = QStringLiteral("dtLancamento, cdMaterial, qtMaterial, nmMaterial, nmFase");
    else
        throw EvdErro(QStringLiteral("Flag Inválido para o parâmetro 'Ordem', em 'SelectRelMovMaterial'"));

    // The lot and phase come from the launch itself, with no linked launch and no farm setting
    // involved, so the joins do not repeat a launch for its consumptions. Cost and quantity share
    // one unit, so no unit relation enters the totals. Campo is empty for phases up to 2 and
    // 'Lote' above them; a NULL phase fails the test and also gives 'Lote'.
    sql << QStringLiteral("SELECT * FROM (") << QStringLiteral("SELECT L.dtLancamento, M.cdMaterial, M.nmMaterial,")
        << QStringLiteral("ABS(L.qtMaterial) AS qtMaterial, L.vlUnitario, L.vlCustoAtual, N.nuNota,")
        << QStringLiteral("(L.vlCustoAtual * ABS(L.qtMaterial)) AS vlCustoTotal,") << QStringLiteral("(ABS(L.qtMaterial) * L.vlUnitario) AS ValorTotalCompra,")
        << QStringLiteral("(ABS(L.qtMaterial) * vlCustoAtual) AS ValorTotalConsumo,") << QStringLiteral("IIF(L.cdGranja IS NOT NULL,")
        << QStringLiteral("      ") + nomeGranja.arg(QStringLiteral("L")) + QLatin1Char(',') << QStringLiteral("       E.nmEntidade) AS nmEntidade,")
        << NomeLoteCortado(QStringLiteral("LO")) + QStringLiteral(" AS nmLote,")
        << QStringLiteral("F.nmFase, IIF(L.cdFase <=2,'','Lote') as Campo,") << ComoTexto(QStringLiteral("IIF(L.qtMaterial>0,'E','S')"), 1) + QStringLiteral(" AS flTipoMovimentacao")
        << QStringLiteral("FROM (((((emrLancamentoMaterial L") << QStringLiteral("INNER JOIN emrMaterial M ON L.cdMaterial = M.cdMaterial)")
        << QStringLiteral("LEFT JOIN evdEntidade E ON L.cdEntidade = E.cdEntidade)") << QStringLiteral("LEFT JOIN evdNota AS N ON L.cdNota = N.cdNota)")
        << QStringLiteral("LEFT JOIN emrLote AS LO ON L.cdLote = LO.cdLote)") << QStringLiteral("LEFT JOIN emrFase AS F ON L.cdFase = F.cdFase)")
        << QStringLiteral("WHERE L.") + FiltroEmpresa() << QStringLiteral("AND L.dtLancamento >= ") + getFormatedDate(inicio)
        << QStringLiteral("AND L.dtLancamento <= ") + getFormatedDate(fim);
    if (!tipoLancamento.trimmed().isEmpty()) sql << QStringLiteral("AND L.flTipoLancamento = ") + getFormatedString(tipoLancamento.trimmed());
    // This filter goes through acimaDeZero, while the entity and farm below are converted by the
    // local lambda.
    if (const QString c = acimaDeZero(cdMaterial); !c.isEmpty()) sql << QStringLiteral("AND L.cdMaterial = ") + c;
    if (somenteAtivos) sql << QStringLiteral("AND M.flSituacao = 'A'");
    // entity and farm as typed: anything but a number filters as 0
    auto numero = [](const QString& t) {
        // ok tells a typed 0 from unreadable text, though both end as 0: " 12 " gives 12, while
        // "12a" and blank give 0.
        bool ok = false;
        const qint64 n = t.trimmed().toLongLong(&ok);
        return ok ? n : 0;
    };
    // Only values above 0 are used as codes below, so 0, negative and unreadable input all mean
    // that none was given.
    const qint64 entidade = numero(cdEntidade), granja = numero(cdGranja);
    const QString parceiro = tipoParceiro.trimmed();
    // The same order of cases as in SelectRelMovVacina: a code narrows "E" or "S", either letter
    // alone selects the kind of partner, and "T" ignores both codes. A change to the partner rules
    // belongs in both reports.
    if (parceiro == QLatin1String("E") && entidade > 0)
        sql << QStringLiteral("AND L.cdEntidade = ") + QString::number(entidade);
    else if (parceiro == QLatin1String("S") && granja > 0)
        sql << QStringLiteral("AND L.cdGranja = ") + QString::number(granja);
    else if (parceiro == QLatin1String("E"))
        sql << QStringLiteral("AND ((L.cdEntidade IS NOT NULL) OR ((L.cdEntidade IS NULL) AND (L.cdGranja IS NULL)))");
    else if (parceiro == QLatin1String("S"))
        sql << QStringLiteral("AND (L.cdEntidade IS NULL) AND (L.cdGranja IS NOT NULL)");
    else if (parceiro != QLatin1String("T") && entidade > 0)
        sql << QStringLiteral("AND L.cdEntidade = ") + QString::number(entidade);
    sql << QStringLiteral(") ORDER BY ") + ordenacao;
}

// Starts from an empty list, which the appending builder needs, and sends nothing if the order
// flag is refused.
void TmrCustomSQL::AbreRelMovMaterial(TvdQuery& query, const QString& tipoLancamento, const QDate& inicio, const QDate& fim,
                                      const QString& cdMaterial, const QString& cdEntidade, const QString& cdGranja,
                                      const QString& tipoParceiro, const QString& ordem, bool somenteAtivos) {
    QStringList l;
    SelectRelMovMaterial(l, tipoLancamento, inicio, fim, cdMaterial, cdEntidade, cdGranja, tipoParceiro, ordem, somenteAtivos);
    AbreTexto(query, l);
}

// ---- vaccinations per phase and lot, and per animal -----------------------------------------------

namespace {

// The end of the withdrawal period of LA's vaccine: a date "dd/mm/yy" on a Gregorian farm,
// else the running-day number (last three digits).
QString fimCarencia(const TmrCustomSQL& s, bool comCast) {
    // The text names the aliases LA and VA, so it only fits a statement that joins the launch and
    // the vaccine under those names.
    const QString dia = s.GetSQLDateToInt(QStringLiteral("LA.dtLancamento"), true);
    // Off the Gregorian calendar the result is a day number cut to three digits. If the launch's
    // day is 45000 and the withdrawal lasts 21 days, 45021 - 25203 = 19818, and the text is "818".
    if (ContextoGranja.flCalendario != QLatin1String("G")) {
        const QString r = QStringLiteral("Right( ") + dia + QStringLiteral("+VA.nuDiasCarencia-25203,3)");
        return comCast ? QStringLiteral("CAST ( ") + r + QStringLiteral(" AS VARCHAR(10) ) ") : r;
    }
    // comCast has no effect on a Gregorian farm, where the date is already formatted here.
    return s.GetSQLFormatDate(s.GetSQLIntToDate(dia + QStringLiteral("+VA.nuDiasCarencia")), QStringLiteral("dd/mm/yy"));
}

// The shared tail of the two vaccination queries: WHERE, the optional filters and ORDER BY. It
// relies on the aliases LA and VA and has to be the last thing added to the statement.
void condicoesVacinacao(const TmrCustomSQL& s, QStringList& l, const QString& cdFase, const QDate& inicio, const QDate& fim,
                        const QString& cdLote, const QString& cdVacina, const QString& tipoLancamento, int ordem) {
    l << QStringLiteral("WHERE LA.") + FiltroEmpresa();
    if (TmrCustomSQL::DataInformada(inicio)) l << QStringLiteral("AND LA.dtLancamento >=") + s.getFormatedDate(inicio);
    if (TmrCustomSQL::DataInformada(fim)) l << QStringLiteral("AND LA.dtLancamento <=") + s.getFormatedDate(fim);
    // The phase filters whenever it is not blank, so "0" is a real condition here, whereas
    // cdVacina below is ignored unless it is above 0. The lot follows the phase's rule.
    if (!cdFase.trimmed().isEmpty()) l << QStringLiteral(" AND LA.cdFase =") + TmrCustomSQL::CodigoSQL(cdFase);
    if (!tipoLancamento.trimmed().isEmpty()) l << QStringLiteral(" AND LA.flTipoLancamento = ") + s.getFormatedString(tipoLancamento.trimmed());
    if (const QString c = acimaDeZero(cdVacina); !c.isEmpty()) l << QStringLiteral(" AND LA.cdVacina =") + c;
    if (!cdLote.trimmed().isEmpty()) l << QStringLiteral("AND LA.cdLote =") + TmrCustomSQL::CodigoSQL(cdLote);
    // The cases are the caller's order numbers, so their values must not be shifted. Orders 2 to 4
    // sort by nmLote, which the statement must then provide; order 5 puts the newest first.
    switch (ordem) {
    case 0: l << QStringLiteral(" ORDER BY LA.dtLancamento, nmVacina"); break;
    case 1: l << QStringLiteral(" ORDER BY nmVacina, LA.dtLancamento"); break;
    case 2: l << QStringLiteral(" ORDER BY LA.dtLancamento, nmLote, nmVacina"); break;
    case 3: l << QStringLiteral(" ORDER BY nmLote, LA.dtLancamento, nmVacina"); break;
    case 4: l << QStringLiteral(" ORDER BY nmVacina, LA.dtLancamento, nmLote"); break;
    case 5: l << QStringLiteral(" ORDER BY dtLancamento DESC, VA.nmVacina"); break;
    // An unknown number is no error: the rows simply come in no defined order.
    default: break;
    }
}

}  // namespace

// Lists launches by phase and lot, a treated group being shown as the text in ListaAnimais. The
// per-animal detail comes from RetornaLancamentosVacinaAnimais, which shares the same filters.
void TmrCustomSQL::RetornaLancamentosVacina(TvdQuery& query, const QString& cdFase, const QDate& inicio, const QDate& fim,
                                            const QString& cdLote, const QString& cdVacina, const QString& tipoLancamento, int ordem) {
    // The same shortened lot name is returned twice, as nmLote and as Id1.
    const QString h = NomeLoteCortado(QStringLiteral("LO"));
    // The label is turned into an SQL literal first and then joined to at most 60 characters of
    // the animal list, which keeps the text within the width of 100 given to ComoTexto.
    const QString matriz = ComoTexto(getFormatedString(TraduzSemAtalho(QStringLiteral("Matriz")) + QStringLiteral(": ")) +
                                     QStringLiteral(" || LEFT(ListaAnimais,60)"), 100);
    const QString reprodutor = ComoTexto(getFormatedString(ContextoGranja.TermoReprodutor() + QStringLiteral(": ")) +
                                         QStringLiteral(" || LEFT(ListaAnimais,60)"), 100);
    // flTipoAnimal picks the description: 'M' and 'R' fill ListaAux with the sow or boar list, 'L'
    // fills Campo with the lot label, and the columns that do not apply stay ''. Carencia reads
    // like "21 dias - " plus the end of the period, or '' when the vaccine has none.
    // cdEntidadeOrigem is filled only when the origin is a purchase ('C') with a negative entity,
    // which is how a farm is marked.
    QStringList l{QStringLiteral("SELECT LA.*, ABS(LA.qtVacina) AS Quant, VA.nmVacina,"),
                  h + QStringLiteral(" AS nmLote,"),
                  QStringLiteral("F.nmFase, ") + getFormatedString(TraduzSemAtalho(QStringLiteral("Fase")) + QStringLiteral(": ")) +
                      QStringLiteral(" || F.nmFase AS Fase,"),
                  QStringLiteral("VA.flTipo AS Tipo,"),
                  QStringLiteral("IIF(VA.flTipo='V',") + ComoTexto(TextoTraduzido(QStringLiteral("Vacina"))) + QLatin1Char(','),
                  QStringLiteral("   ") + ComoTexto(TextoTraduzido(QStringLiteral("Medicamento"))) + QStringLiteral(") AS nmTipo,"),
                  QStringLiteral("IIF(LA.flTipoAnimal='M',") + matriz + QLatin1Char(','),
                  QStringLiteral("  IIF(LA.flTipoAnimal='R',") + reprodutor + QStringLiteral(",'')) AS ListaAux,"),
                  QStringLiteral("IIF(LA.flTipoAnimal='L',") + ComoTexto(TextoTraduzido(QStringLiteral("Lote"))) + QStringLiteral(",'') AS Campo, ") +
                      h + QStringLiteral(" AS Id1,"),
                  QStringLiteral("NULL AS Idade, LA2.cdEntidade AS cdEntidadeOrigem,"),
                  vdAplicacao.GetMultiLanguage() ? QStringLiteral("cast('' as VARCHAR(10)) AS CampoCarencia,")
                                                 : QStringLiteral("cast('Carência' as VARCHAR(10)) AS CampoCarencia,"),
                  QStringLiteral("IIF(VA.nuDiasCarencia IS NOT NULL,"),
                  QStringLiteral("    TRIM( Cast(VA.nuDiasCarencia AS VARCHAR(10)) ) || ' dias - ' || ") + fimCarencia(*this, true),
                  QStringLiteral("    ,"),
                  QStringLiteral("    '') AS Carencia"),
                  QStringLiteral("FROM (((emrLancamentoVacina AS LA INNER JOIN emrVacina AS VA ON LA.cdVacina = VA.cdVacina)"),
                  QStringLiteral("LEFT JOIN emrLote AS LO ON LA.cdLote = LO.cdLote)"),
                  QStringLiteral("LEFT JOIN emrFase AS F ON LA.cdFase = F.cdFase)"),
                  QStringLiteral("LEFT JOIN (SELECT cdLancamentoVacina, cdEntidade FROM emrLancamentoVacina WHERE cdEntidade < 0 AND "
                                 "flTipoLancamento = 'C') AS LA2 ON LA.cdLancamentoVacinaOrigem = LA2.cdLancamentoVacina")};
    // Added last, as it brings the WHERE and the ORDER BY; joins or columns must go into the list
    // above.
    condicoesVacinacao(*this, l, cdFase, inicio, fim, cdLote, cdVacina, tipoLancamento, ordem);
    AbreTexto(query, l);
}

// Starts from emrLancamentoVacinaAnimal, so a launch gives one row per animal recorded on it, and
// a launch without such rows does not appear.
void TmrCustomSQL::RetornaLancamentosVacinaAnimais(TvdQuery& query, const QString& cdFase, const QDate& inicio, const QDate& fim,
                                                   const QString& cdLote, const QString& cdVacina, const QString& tipoLancamento,
                                                   int ordem) {
    // These are already SQL literals, so they can be placed in the concatenations below without
    // further quoting.
    const QString matriz = getFormatedString(TraduzSemAtalho(QStringLiteral("Matriz")));
    const QString leitoes = getFormatedString(TraduzSemAtalho(QStringLiteral("Leitões")));
    const QString reprodutor = getFormatedString(ContextoGranja.TermoReprodutor());
    // Animal is built by nesting: for 'M', flMaternidadeTipoVacina 'M' gives "(Matriz)", 'L' gives
    // "(Leitões)", and anything else, NULL included, gives "(Leitões + Matriz)". A flTipoAnimal
    // other than 'M' takes the boar's term. Id1 follows the same split, reading the identification
    // from M and RM or from R and RR. A NULL nuDiasCarencia leaves Carencia empty.
    QStringList l{QStringLiteral("SELECT LA.*, VA.nmVacina, "),
                  QStringLiteral("F.nmFase, ") + getFormatedString(TraduzSemAtalho(QStringLiteral("Fase")) + QStringLiteral(": ")) +
                      QStringLiteral("||F.nmFase AS Fase,"),
                  QStringLiteral("VA.flTipo AS Tipo, LA.flTipoAnimal,"),
                  QStringLiteral("IIF(VA.flTipo='V',") + ComoTexto(TextoTraduzido(QStringLiteral("Vacina"))) + QLatin1Char(','),
                  QStringLiteral("   ") + ComoTexto(TextoTraduzido(QStringLiteral("Medicamento"))) + QStringLiteral(") AS nmTipo,"),
                  QStringLiteral("'('|| IIF(LA.flTipoAnimal='M',  IIF(LAni.flMaternidadeTipoVacina='M', ") + ComoTexto(matriz) +
                      QStringLiteral(", IIF(LAni.flMaternidadeTipoVacina='L', ") + ComoTexto(leitoes) + QStringLiteral(", ") + leitoes +
                      QStringLiteral(" ||  ' + ' || ") + matriz + QStringLiteral("))   ,") + ComoTexto(reprodutor) + QStringLiteral(") ||')' AS Animal,"),
                  QStringLiteral("IIF(LA.flTipoAnimal='M',") + RetornaIdentificacaoAnimal(QStringLiteral("M"), QStringLiteral("RM")) + QLatin1Char(',') +
                      RetornaIdentificacaoAnimal(QStringLiteral("R"), QStringLiteral("RR")) + QStringLiteral(") AS Id1,"),
                  QStringLiteral("NULL AS Idade,"),
                  vdAplicacao.GetMultiLanguage() ? QStringLiteral("null AS CampoCarencia,")
                                                 : QStringLiteral("cast('Carência' as VARCHAR(10)) AS CampoCarencia,"),
                  QStringLiteral("IIF(VA.nuDiasCarencia IS NOT NULL,"),
                  QStringLiteral("    TRIM(VA.nuDiasCarencia) || ' dias - ' || ") + fimCarencia(*this, false),
                  QStringLiteral("    ,"),
                  QStringLiteral("    '') AS Carencia"),
                  QStringLiteral("FROM (((((emrLancamentoVacinaAnimal AS LAni INNER JOIN emrLancamentoVacina AS LA ON LAni.cdLancamentoVacina = "
                                 "LA.cdLancamentoVacina)"),
                  QStringLiteral("LEFT JOIN emrVacina AS VA ON LA.cdVacina = VA.cdVacina)"),
                  QStringLiteral("LEFT JOIN emrFase AS F ON LA.cdFase = F.cdFase)"),
                  QStringLiteral("LEFT JOIN (emrMatriz AS M LEFT JOIN emrRaca AS RM ON M.cdRaca = RM.cdRaca) ON LAni.cdMatriz = M.cdMatriz)"),
                  QStringLiteral("LEFT JOIN (emrReprodutor AS R LEFT JOIN emrRaca AS RR ON R.cdRaca = RR.cdRaca) ON LAni.cdReprodutor = R.cdReprodutor)")};
    // The shared filters work here because LA and VA name the same tables as in
    // RetornaLancamentosVacina.
    condicoesVacinacao(*this, l, cdFase, inicio, fim, cdLote, cdVacina, tipoLancamento, ordem);
    AbreTexto(query, l);
}

// ---- vaccines and medicines with their phases ------------------------------------------------------

void TmrCustomSQL::RetornaVacinas(QStringList& sql, const QString& tipo, const QString& /*naoUsado1*/, const QString& /*naoUsado2*/,
                                  const QString& ordem, bool somenteFasesCreche, bool somenteAtivas) const {
    // Builds one phase's piece of the list: the name followed by ", " when the vaccine's flag is
    // 'S', else ''. The '' matters, since a NULL piece would wipe out the whole concatenation. fim
    // carries the || to the next piece and is empty for the last.
    auto fase = [&](const char* coluna, int codigo, const QString& fim) {
        return QStringLiteral("(IIF(V.") + QLatin1String(coluna) + QStringLiteral("='S',") +
               getFormatedString(RetornaNomeFase(codigo) + QStringLiteral(", ")) + QStringLiteral(",''))") + fim;
    };
    // A vaccine for phases 1 and 4 gives "name1, name4, ", always with a trailing comma and blank.
    // Maternity adds its target in brackets: 'M' gives the sow, 'L' the piglets, and 'A' both with
    // a slash, as in "(Matriz/Leitões), ".
    const QString f =
        fase("flReproducao", 1, QStringLiteral("||")) + QStringLiteral("(IIF(V.flMaternidade='S',") +
        getFormatedString(RetornaNomeFase(2) + QStringLiteral("(")) + QStringLiteral("||") +
        QStringLiteral(" IIF(V.flMaternidadeTipoVacina IN ('M','A'),") + getFormatedString(TraduzSemAtalho(QStringLiteral("Matriz"))) +
        QStringLiteral(",'')||") + QStringLiteral(" IIF(V.flMaternidadeTipoVacina='A','/','')||") +
        QStringLiteral(" IIF(V.flMaternidadeTipoVacina IN ('L','A'),") + getFormatedString(TraduzSemAtalho(QStringLiteral("Leitões"))) +
        QStringLiteral(",'')||'), ',''))||") + fase("flPreCreche", 3, QStringLiteral("||")) + fase("flCreche", 4, QStringLiteral("||")) +
        fase("flRecria", 5, QStringLiteral("||")) + fase("flTerminacao", 6, {});
    // Decides which phases count as the pair. With "T" it is nursery or rearing together with
    // finishing; otherwise it is pre-nursery and nursery. flDuasFases needs the whole pair, on
    // both vaccine and farm, while the somenteFasesCreche filter accepts either part.
    const bool soTerminacao = ContextoGranja.flSPS == QLatin1String("T");

    // This builder empties the list first, unlike the report builders above, which append to it.
    sql.clear();
    // DISTINCT collapses rows that the joins repeat identically. Once the launch columns below are
    // added, rows that differ in quantity or cost stay apart.
    sql << QStringLiteral("SELECT distinct V.*,") << QStringLiteral("IIF(V.flTipo = 'V', ") + ComoTexto(TextoTraduzido(QStringLiteral("Vacina"))) + QLatin1Char(',')
        << QStringLiteral("    ") + ComoTexto(TextoTraduzido(QStringLiteral("Medicamento"))) + QStringLiteral(") AS Tipo");
    // The extra columns are left out for system "4" and when the farm code is not above 0, since
    // toInt gives 0 for blank or unreadable text. Readers of units, cost, phases or flDuasFases
    // depend on this condition; V.* and Tipo are always there.
    if (Sessao().cdSistema != QLatin1String("4") && ContextoGranja.cdEmpresa.trimmed().toInt() > 0) {
        // Starts with a comma because the Tipo column ends without one. FasesAux is f as built;
        // Fases drops the ending and the blanks: "A, B, " is cut by two to "A, B" and becomes
        // "A,B", and the length 3 comes from "A,B," less one. As f appears several times in the
        // statement, any change to its ", " ending must be matched in these cuts.
        sql << QStringLiteral(", U1.cdUnidade AS cdUnidadeCompra, U2.cdUnidade AS cdUnidadeConsumo,")
            << QStringLiteral("LA.qtVacina, LA.vlUnitario, LA.vlCustoAtual, EM.qtEstoqueMinimo,")
            << QStringLiteral("U1.nuCasasDecimaisValorCompra, U1.nuCasasDecimaisValorVenda, ")
            << QStringLiteral("U1.nuCasasDecimaisQuantidadeCompra, U1.nuCasasDecimaisQuantidadeVenda, ") << f + QStringLiteral(" AS FasesAux,")
            << QStringLiteral("SUBSTRING(REPLACE(IIF(Trim(") + f + QStringLiteral(")<>'',Left(") + f + QStringLiteral(",CHAR_LENGTH(") + f +
                   QStringLiteral(")-2),NULL),' ','') FROM 1 FOR FLOOR(CHAR_LENGTH(REPLACE(") + f + QStringLiteral(",' ',''))-1)) AS Fases,");
        // a flag the screens compare: VARCHAR, not a blank-padded CHAR
        sql << ComoTexto(soTerminacao ? QStringLiteral("IIF(((V.flCreche='S' AND E.flCreche='S') OR (V.flRecria='S' AND E.flRecria='S')) AND "
                                                       "(V.flTerminacao='S' AND E.flTerminacao='S'),'S','N')")
                                      : QStringLiteral("IIF((V.flPreCreche='S' AND E.flPreCreche='S') AND (V.flCreche='S' AND E.flCreche='S'),'S','N')"),
                         1) +
                   QStringLiteral(" AS flDuasFases");
    }
    // The inner join on a launch of type 'S' means a vaccine is listed only on a farm that has its
    // opening stock. That is the row InsereEstoqueInicialVacinaGranjas creates for the other
    // farms. Units are matched by name regardless of case, as the vaccine keeps the name and not
    // the code. The farm stands in the ON of EM, so a vaccine without a minimum stock row is kept
    // with NULL.
    sql << QStringLiteral("FROM ((((emrVacina AS V INNER JOIN ") << QStringLiteral("    (emrLancamentoVacina AS LA INNER JOIN emrEmpresa AS E ON LA.cdEmpresa = E.cdEmpresa)")
        << QStringLiteral("ON (V.cdVacina=LA.cdVacina AND LA.flTipoLancamento='S'))")
        << QStringLiteral("LEFT JOIN emrUnidade AS U1 ON UPPER(V.unidadeCompra) = UPPER(U1.nmUnidade))")
        << QStringLiteral("LEFT JOIN emrUnidade AS U2 ON UPPER(V.unidadeConsumo) = UPPER(U2.nmUnidade))")
        << QStringLiteral("LEFT JOIN emrEstoqueMinimoVacina AS EM ")
        << QStringLiteral(" ON (EM.cdVacina = V.cdVacina AND EM.cdEmpresa = ") + empresaAtual() + QStringLiteral("))");
    // The farm filter sits on the launch, which is what ties the vaccine to the current farm.
    sql << QStringLiteral("WHERE LA.") + FiltroEmpresa();
    if (somenteAtivas) sql << QStringLiteral("AND V.flSituacao = 'A'");
    // A phase counts only when both the vaccine and the farm have it set to 'S'; one such phase is
    // enough.
    if (somenteFasesCreche)
        sql << (soTerminacao ? QStringLiteral("AND ((V.flCreche='S' AND E.flCreche='S') OR (V.flRecria='S' AND E.flRecria='S') OR "
                                              "(V.flTerminacao='S' AND E.flTerminacao='S'))")
                             : QStringLiteral("AND ((V.flPreCreche='S' AND E.flPreCreche='S') OR (V.flCreche='S' AND E.flCreche='S'))"));
    // Only "A" lifts the type filter; a blank type still adds the condition.
    if (tipo.trimmed() != QLatin1String("A")) sql << QStringLiteral("AND V.flTipo = ") + getFormatedString(tipo.trimmed());
    // The order is SQL text, not a value that can be quoted, so it goes through OrdemVerificada
    // before joining the statement. Without one, no ORDER BY is written.
    if (!ordem.trimmed().isEmpty()) sql << QStringLiteral("ORDER BY ") + ListaSQL::OrdemVerificada(ordem);
}
