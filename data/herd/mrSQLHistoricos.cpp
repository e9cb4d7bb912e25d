// Sow and boar event histories: the earlier events of an animal, newest first, that the
// event forms check a new event against. Same-day events are ordered by priority (the
// higher, the later) and then by registration time.
#include "data/herd/mrCustomSQL.h"

#include "core/db/EscopoTransacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "data/herd/ContextoGranja.h"

#include <vector>

namespace {

// Collects the dated events of a sow or a boar up to a limit date and leaves them open in the
// caller's query, latest first. For sows, the operation code is turned into a list of event kinds
// with their filters, and each kind becomes one INSERT ... SELECT into the DadosMatriz work table,
// which is then read back sorted. For boars, the kinds are joined by UNION in a single SELECT and
// nothing is stored. In both, a fixed or table-given priority decides which of two same-day events
// counts as the later.
enum class Tipo { Entrada, Cobertura, Parto, Desmame, MorteLeitao, Doacao, Recebimento, Ocorrencia, Venda };

// Menor9 keeps the type codes below 9, and Menor9NaoDeCobertura also drops occurrences linked to a
// covering. SemPerdasAutomaticas drops types 3, 4 and 7 only when they were generated
// automatically; those entered by hand stay.
enum class FiltroOcorrencia { Todas, Menor9, Menor9NaoDeCobertura, SemPerdasAutomaticas };

// One kind of event gathered for an operation, with the filters it is switched on with.
struct Tipo_ {
    // Selects the branch of the switch in PreencheDadosMatriz. Each flag below is read only by the
    // kind named beside it, so setting it for another kind has no effect.
    Tipo tipo;
    bool naoCompradaGestante = false;  // entry
    bool foraDaLactacao = false;       // covering
    bool naoGerado = false;            // weaning
    // Leaves partial weanings out.
    bool completo = false;             // weaning
    // Without a movement code the entry is skipped altogether, instead of gathering all movements
    // of that kind.
    bool soComMovimento = false;       // piglet movements: only when a movement code is given
    FiltroOcorrencia ocorrencia = FiltroOcorrencia::Todas;
};

// The flag is set by position, so naoCompradaGestante must stay the second member of Tipo_; moving
// another bool there would silently switch on a different filter.
Tipo_ entrada(bool naoGestante = false) { return {Tipo::Entrada, naoGestante}; }
Tipo_ cobertura(bool foraLactacao = false) {
    Tipo_ t{Tipo::Cobertura};
    t.foraDaLactacao = foraLactacao;
    return t;
}
Tipo_ parto() { return {Tipo::Parto}; }
Tipo_ desmame(bool naoGerado = false, bool completo = false) {
    Tipo_ t{Tipo::Desmame};
    t.naoGerado = naoGerado;
    t.completo = completo;
    return t;
}
// Meant for the three piglet movement kinds, the only ones given the movement or litter filter.
Tipo_ leitao(Tipo tipo, bool soComMovimento = false) {
    Tipo_ t{tipo};
    t.soComMovimento = soComMovimento;
    return t;
}
Tipo_ ocorrencia(FiltroOcorrencia f) {
    Tipo_ t{Tipo::Ocorrencia};
    t.ocorrencia = f;
    return t;
}
Tipo_ venda() { return {Tipo::Venda}; }

using FO = FiltroOcorrencia;

// The kinds each operation gathers, in the order they are run.
std::vector<Tipo_> tiposDaOperacao(QChar op) {
    // The operation code is compared in upper case. The order of a list doesn't decide the order
    // of the history, as the rows are sorted when read back; what matters is which kinds are
    // present and how they are filtered. An event kind missing from a list is simply not seen by
    // that operation.
    const Tipo_ morte = leitao(Tipo::MorteLeitao), receb = leitao(Tipo::Recebimento), doacao = leitao(Tipo::Doacao);
    switch (op.toUpper().unicode()) {
    case '1': return {entrada(true), cobertura(), parto(), desmame(), ocorrencia(FO::Todas)};
    case '2':
        return {entrada(true), cobertura(), parto(), desmame(), ocorrencia(FO::SemPerdasAutomaticas), venda(), morte, receb, doacao};
    case '3':
    case '4':
    case '7': return {cobertura(), parto(), desmame(), ocorrencia(FO::Menor9), venda()};
    case '5':
    case 'E': return {entrada(), ocorrencia(FO::Menor9), cobertura(), venda()};
    case '8': return {entrada(true), ocorrencia(FO::Menor9), cobertura(), parto(), desmame(), venda()};
    case '9': return {entrada(), cobertura(), parto(), desmame(), ocorrencia(FO::Todas), venda()};
    case 'A': return {ocorrencia(FO::Todas), venda()};
    case 'C':
        return {entrada(true), ocorrencia(FO::Menor9NaoDeCobertura), cobertura(), parto(), morte, receb, doacao, desmame(), venda()};
    // desmame(true) leaves out automatically generated weanings, here and in the other lists that
    // use it; a plain desmame() keeps them.
    case 'D': return {parto(), morte, receb, doacao, desmame(true), cobertura(), ocorrencia(FO::Menor9), venda()};
    // Here generated weanings stay and partial ones go, because only the second flag is set.
    case 'M': return {parto(), ocorrencia(FO::Menor9), morte, receb, desmame(false, true)};
    // O, R and S each gather just one kind of piglet movement, and only when the caller gives a
    // movement code.
    case 'O': return {parto(), leitao(Tipo::MorteLeitao, true), desmame(true), cobertura(), ocorrencia(FO::Menor9), venda()};
    case 'P': return {cobertura(), parto(), morte, receb, doacao, desmame(true), ocorrencia(FO::Menor9)};
    case 'R': return {parto(), leitao(Tipo::Recebimento, true), desmame(true, true)};
    // The only operation that ignores coverings made during lactation.
    case 'S': return {cobertura(true), parto(), leitao(Tipo::Doacao, true), desmame(true, true)};
    case 'V':
        return {entrada(true), cobertura(), parto(), desmame(true), ocorrencia(FO::SemPerdasAutomaticas), venda(), morte, receb, doacao};
    // Any other code, including a null character, gets this general list without piglet movements.
    default: return {entrada(), cobertura(), parto(), desmame(), ocorrencia(FO::Menor9), venda()};
    }
}

QString texto(const QString& literal, int tamanho = 60) { return TmrCustomSQL::ComoTexto(literal, tamanho); }

}  // namespace

// The limit date is inclusive. A blank cdMatriz gathers the events of all sows that pass the farm
// filter, and cdParto narrows only the piglet movements. The DadosMatriz rows are replaced on each
// call, so one history must be used before the next is filled.
void TmrCustomSQL::PreencheDadosMatriz(TvdQuery& query, const QString& cdMatriz, const QDate& limite, QChar operacao,
                                       const QString& cdMovimento, const QString& cdParto) {
    const QString tabela = RetornaTabelaTemp(QStringLiteral("DadosMatriz"));
    // one transaction for the whole fill: a commit of its own after each statement costs a
    // synchronous disk write apiece on a read
    TEscopoTransacao transacao(*query.Connection());
    // Clears the rows of the previous call; without it, two sows' events would be sorted together.
    SQLDelete(query, tabela, {});

    const QString matriz = cdMatriz.trimmed().isEmpty() ? QString() : CodigoSQL(cdMatriz);
    const QChar op = operacao.toUpper();
    // Coverings and weanings are checked against the whole litter, never one movement.
    const QString movimento =
        (op == QLatin1Char('C') || op == QLatin1Char('D') || cdMovimento.trimmed().isEmpty()) ? QString() : CodigoSQL(cdMovimento);
    const QString partoCodigo = cdParto.trimmed().isEmpty() ? QString() : CodigoSQL(cdParto);
    const QString data = getFormatedDate(limite);
    const QString filtro = FiltroEmpresa();
    // The SELECTs below fill these nine columns by position, so each must return them in exactly
    // this order: sow, date, flag, text, situation, reproductive state, code, priority,
    // registration time.
    const QString cabecalho = QStringLiteral("INSERT INTO ") + tabela +
                              QStringLiteral("(cdMatriz, Data, Flag, Operacao, Situacao, EstadoReprodutivo, Codigo, Prioridade, dtRegistro)");
    // At 4, a piglet movement falls between a same-day farrowing (3) and weaning (5). When one
    // movement is asked for it rises to 11, level with a sale and above a covering (9). Operations
    // C and D always get 4, since their movement code was blanked above.
    const QString prioridadeLeitao = movimento.isEmpty() ? QStringLiteral("4") : QStringLiteral("11");

    // The alias is passed with its dot, such as "P.", or empty where the SELECT reads a single
    // table. With no sow given the condition vanishes.
    auto porMatriz = [&](const QString& alias) {
        return matriz.isEmpty() ? QString() : QStringLiteral("AND ") + alias + QStringLiteral("cdMatriz = ") + matriz;
    };
    // The litter wins over the movement: when both are given, only the litter is filtered. It
    // relies on each piglet SELECT joining emrParto as P.
    auto filtroLeitao = [&](const QString& colunaMovimento) {
        if (!partoCodigo.isEmpty()) return QStringLiteral("AND P.cdParto = ") + partoCodigo;
        if (!movimento.isEmpty()) return QStringLiteral("AND ") + colunaMovimento + QStringLiteral(" = ") + movimento;
        return QString();
    };

    for (const Tipo_& t : tiposDaOperacao(op)) {
        if (t.soComMovimento && movimento.isEmpty()) continue;
        QStringList l{cabecalho};
        switch (t.tipo) {
        // Priority 1 puts the entry below the other fixed priorities on the same day. The sow's
        // own code doubles as the event code, as an entry has no record of its own.
        case Tipo::Entrada:
            l << QStringLiteral("SELECT cdMatriz, MAX(dtEntrada), 'E', ") + texto(TextoTraduzido(QStringLiteral("Entrada na Granja"))) +
                     QStringLiteral(", 'A', 'V', cdMatriz AS Codigo, 1, MAX(dtRegistro)")
              << QStringLiteral("FROM emrMatriz") << QStringLiteral("WHERE ") + filtro << porMatriz({})
              << QStringLiteral("AND dtEntrada <= ") + data;
            if (t.naoCompradaGestante) l << QStringLiteral("AND flCompraGestante = 'N'");
            l << QStringLiteral("GROUP BY cdMatriz");
            break;
        // Coverings marked flMaeDeLeite are left out here; they show up through their litter, with
        // flag L, in the next case.
        case Tipo::Cobertura:
            l << QStringLiteral("SELECT cdMatriz, MAX(dtCobertura), 'C', ") + texto(TextoTraduzido(QStringLiteral("Cobertura"))) +
                     QStringLiteral(", 'A', 'G', cdCobertura, 9, MAX(dtRegistro)")
              << QStringLiteral("FROM emrCobertura") << QStringLiteral("WHERE ") + filtro << QStringLiteral("AND flMaeDeLeite = 'N'")
              << porMatriz({}) << QStringLiteral("AND dtCobertura <= ") + data;
            if (t.foraDaLactacao) l << QStringLiteral("AND flCobertaNaLactacao = 'N'");
            l << QStringLiteral("GROUP BY cdMatriz, cdCobertura");
            break;
        // An ordinary farrowing has flag P and priority 3. A foster litter has flag L and priority
        // 8 if its code is the highest of the sow's cycle, otherwise 6. If litters 40 and 57 of
        // one cycle are both foster litters, 57 matches P2 and gets 8, while 40 gets 6. That
        // leaves room for the foster weaning at 7, after the earlier litter and before the latest
        // one.
        case Tipo::Parto:
            l << QStringLiteral("SELECT P.cdMatriz, MAX(P.dtInicioParto), IIF(C.flMaeDeLeite='S','L','P'), ") +
                     QStringLiteral("IIF(C.flMaeDeLeite='S', ") + texto(TextoTraduzido(QStringLiteral("Mãe de leite"))) + QStringLiteral(", ") +
                     texto(TextoTraduzido(QStringLiteral("Parto"))) + QStringLiteral("), 'A', 'L', P.cdParto, ") +
                     QStringLiteral("IIF(C.flMaeDeLeite='S',IIF(P2.Codigo IS NULL,6,8),3), MAX(P.dtRegistro)")
              << QStringLiteral("FROM emrParto P") << QStringLiteral("INNER JOIN emrCobertura C ON P.cdCobertura = C.cdCobertura")
              << QStringLiteral("LEFT JOIN (SELECT MAX(cdParto) AS Codigo, cdMatriz, Ciclo FROM emrParto") +
                     (matriz.isEmpty() ? QString() : QStringLiteral(" WHERE cdMatriz = ") + matriz) +
                     QStringLiteral(" GROUP BY cdMatriz, Ciclo) AS P2")
              << QStringLiteral("ON P.cdParto = P2.Codigo AND P.cdMatriz = P2.cdMatriz AND P.Ciclo = P2.Ciclo")
              << QStringLiteral("WHERE P.") + filtro << porMatriz(QStringLiteral("P.")) << QStringLiteral("AND P.dtInicioParto <= ") + data
              << QStringLiteral("GROUP BY P.cdMatriz, P.cdParto, C.flMaeDeLeite, P2.Codigo");
            break;
        // The weaning of a foster litter gets 7 and any other 5, which fits between the litter
        // priorities of the case above.
        case Tipo::Desmame:
            l << QStringLiteral("SELECT D.cdMatriz, MAX(D.dtDesmame), 'D', ") + texto(TextoTraduzido(QStringLiteral("Desmame"))) +
                     QStringLiteral(", 'A', 'V', D.cdDesmame, IIF(C.flMaeDeLeite='S',7,5), MAX(D.dtRegistro)")
              << QStringLiteral("FROM emrDesmame D") << QStringLiteral("INNER JOIN emrCobertura C ON D.cdCobertura = C.cdCobertura")
              << QStringLiteral("WHERE D.") + filtro << porMatriz(QStringLiteral("D.")) << QStringLiteral("AND D.dtDesmame <= ") + data;
            if (t.naoGerado) l << QStringLiteral("AND D.flGeradoAutomaticamente = 'N'");
            if (t.completo) l << QStringLiteral("AND D.flDesmameParcial = 'N'");
            l << QStringLiteral("GROUP BY D.cdMatriz, D.cdDesmame, C.flMaeDeLeite");
            break;
        // These movements carry no sow; she is reached through the litter in cdRelacionado. Only
        // type O movements in phase 2 are taken.
        case Tipo::MorteLeitao:
            l << QStringLiteral("SELECT P.cdMatriz, MAX(M.dtMovimentacao), 'O', ") +
                     texto(TextoTraduzido(QStringLiteral("Morte de leitão na maternidade"))) + QStringLiteral(", 'A', 'L', M.cdMovAnimais, ") +
                     prioridadeLeitao + QStringLiteral(", MAX(M.dtRegistro)")
              << QStringLiteral("FROM emrMovAnimais M") << QStringLiteral("INNER JOIN emrParto P ON M.cdRelacionado = P.cdParto")
              << QStringLiteral("WHERE M.") + filtro << QStringLiteral("AND M.flTipo = 'O' AND M.cdFase = 2") << porMatriz(QStringLiteral("P."))
              << QStringLiteral("AND M.dtMovimentacao <= ") + data << filtroLeitao(QStringLiteral("M.cdMovAnimais"))
              << QStringLiteral("GROUP BY P.cdMatriz, M.cdMovAnimais");
            break;
        case Tipo::Doacao:
        case Tipo::Recebimento: {
            // Both kinds read the same table. The donation joins the litter of origin and the
            // receipt the destination litter, so one transfer appears as S for the giving sow and
            // as R for the receiving one.
            const bool doacao = t.tipo == Tipo::Doacao;
            l << QStringLiteral("SELECT P.cdMatriz, MAX(M.dtMovimentacao), ") + (doacao ? QStringLiteral("'S', ") : QStringLiteral("'R', ")) +
                     texto(TextoTraduzido(doacao ? QStringLiteral("Doação de Leitão") : QStringLiteral("Recebimento de Leitão"))) +
                     QStringLiteral(", 'A', 'L', M.cdMovMaternidade, ") + prioridadeLeitao + QStringLiteral(", MAX(M.dtRegistro)")
              << QStringLiteral("FROM emrMovMaternidade M")
              << (doacao ? QStringLiteral("INNER JOIN emrParto P ON M.cdPartoOrigem = P.cdParto")
                         : QStringLiteral("INNER JOIN emrParto P ON M.cdPartoDestino = P.cdParto"))
              << QStringLiteral("WHERE M.") + filtro << porMatriz(QStringLiteral("P.")) << QStringLiteral("AND M.dtMovimentacao <= ") + data
              << filtroLeitao(QStringLiteral("M.cdMovMaternidade")) << QStringLiteral("GROUP BY P.cdMatriz, M.cdMovMaternidade");
            break;
        }
        // The type code itself becomes the flag, and VARCHAR(1) only has room for a single digit.
        // Situation, reproductive state and priority come from the type's record, so changing that
        // table changes the order of the history. Type 5 shows a translated text instead of its
        // stored name.
        case Tipo::Ocorrencia:
            l << QStringLiteral("SELECT O.cdMatriz, MAX(O.dtOcorrencia), CAST(O.cdTipoOcorrencia AS VARCHAR(1)), ") +
                     QStringLiteral("IIF(O.cdTipoOcorrencia = 5, ") + texto(TextoTraduzido(QStringLiteral("Cio de ") + ContextoGranja.TermoMarra()), 100) +
                     QStringLiteral(", T.nmTipoOcorrencia), T.flSituacao, T.flEstadoReprodutivo, O.cdOcorrencia, T.Prioridade, MAX(O.dtRegistro)")
              << QStringLiteral("FROM emrOcorrencia O") << QStringLiteral("INNER JOIN emrTipoOcorrencia T ON O.cdTipoOcorrencia = T.cdTipoOcorrencia")
              << QStringLiteral("WHERE O.") + filtro << QStringLiteral("AND O.flAnimal = 'M'") << porMatriz(QStringLiteral("O."))
              << QStringLiteral("AND O.dtOcorrencia <= ") + data;
            if (t.ocorrencia == FO::Menor9 || t.ocorrencia == FO::Menor9NaoDeCobertura) l << QStringLiteral("AND O.cdTipoOcorrencia  < 9");
            if (t.ocorrencia == FO::Menor9NaoDeCobertura) l << QStringLiteral("AND O.cdCoberturaRelacionada is null");
            if (t.ocorrencia == FO::SemPerdasAutomaticas)
                l << QStringLiteral("AND NOT ((O.flGeradoAutomatico = 'S') AND (O.cdTipoOcorrencia IN (3,4,7)))");
            l << QStringLiteral("GROUP BY O.cdMatriz, O.cdOcorrencia, O.cdTipoOcorrencia, T.nmTipoOcorrencia, T.flSituacao, ") +
                     QStringLiteral("T.flEstadoReprodutivo, T.Prioridade");
            break;
        // Carries situation V, no reproductive state and priority 11, so on its day it sorts above
        // an entry, covering, farrowing or weaning.
        case Tipo::Venda:
            l << QStringLiteral("SELECT cdMatriz, MAX(dtVenda), 'V', ") + texto(TextoTraduzido(QStringLiteral("Venda"))) +
                     QStringLiteral(", 'V', '', cdVenda, 11, MAX(dtRegistro)")
              << QStringLiteral("FROM emrVenda") << QStringLiteral("WHERE ") + filtro << QStringLiteral("AND flAnimal = 'M'") << porMatriz({})
              << QStringLiteral("AND dtVenda <= ") + data << QStringLiteral("GROUP BY cdMatriz, cdVenda");
            break;
        }
        // Filters that don't apply came back as null strings; Qt treats them as equal to empty
        // ones, so this removes them all.
        l.removeAll(QString());
        ExecutaTexto(query, l);
    }
    transacao.Commit();

    // The first row is the latest event: with a weaning (5) and a covering (9) on one day, the
    // covering comes first. Registration time only settles equal priorities.
    AbreTexto(query, {QStringLiteral("SELECT * FROM ") + tabela, QStringLiteral("ORDER BY Data DESC , Prioridade DESC, dtRegistro DESC")});
}

// Returns Data, Flag, Operacao, Situacao, Codigo and Prioridade, with no registration time, so
// events equal in date and priority come in no fixed order. A blank cdReprodutor drops the boar
// condition from every part.
void TmrCustomSQL::RetornaHistoricoReprodutor(TvdQuery& query, const QString& cdReprodutor, const QDate& limite, QChar operacao) {
    const QString reprodutor =
        cdReprodutor.trimmed().isEmpty() ? QString() : QStringLiteral("AND cdReprodutor = ") + CodigoSQL(cdReprodutor);
    // The occurrence part joins two tables and names its columns through O; the other parts read
    // one table and use the plain form.
    const QString reprodutorO =
        cdReprodutor.trimmed().isEmpty() ? QString() : QStringLiteral("AND O.cdReprodutor = ") + CodigoSQL(cdReprodutor);
    const QString data = getFormatedDate(limite);
    const QChar op = operacao.toUpper();
    // Operation A looks only at type 1 occurrences and sales; entry and matings are skipped.
    const bool morteReprodutor = op == QLatin1Char('A');

    QStringList partes;
    // Separates the parts of the union. The first call finds only the opening SELECT in the list
    // and adds an empty placeholder; later calls add UNION. This works whichever part comes first,
    // so each part must call it just before adding its text.
    auto inicia = [&] { partes << (partes.size() == 1 ? QString() : QStringLiteral("UNION")); };
    partes << QStringLiteral("SELECT * FROM ( ");
    if (!morteReprodutor) {
        inicia();
        // With no GROUP BY, MAX returns a single row even when no boar matches, and then its date
        // is null.
        partes << QStringLiteral("SELECT MAX(dtEntrada) AS Data, CAST('E' AS VARCHAR(1)) AS Flag, ") +
                      texto(TextoTraduzido(QStringLiteral("Entrada na Granja")), 100) +
                      QStringLiteral(" AS Operacao, CAST('A' AS VARCHAR(1)) AS Situacao, MAX(cdReprodutor) AS Codigo, 1 AS Prioridade")
               << QStringLiteral("FROM emrReprodutor") << QStringLiteral("WHERE dtEntrada <= ") + data << reprodutor;
        inicia();
        partes << QStringLiteral("SELECT MAX(dtMonta) AS Data, CAST('C' AS VARCHAR(1)) AS Flag, ") +
                      texto(TextoTraduzido(QStringLiteral("Cobertura")), 100) +
                      QStringLiteral(" AS Operacao, CAST('A' AS VARCHAR(1)) AS Situacao, cdMonta AS Codigo, 3 AS Prioridade")
               << QStringLiteral("FROM emrMonta") << QStringLiteral("WHERE dtMonta <= ") + data << reprodutor
               << QStringLiteral("GROUP BY cdMonta");
    }
    inicia();
    // Type 1 gets situation M and priority 5, above the other occurrences (4), matings (3) and the
    // entry (1) of the same day. The columns must keep the order of the other parts, as UNION
    // matches them by position.
    partes << QStringLiteral("SELECT MAX(O.dtOcorrencia) AS Data, CAST(O.cdTipoOcorrencia AS VARCHAR(1)) AS Flag, ") +
                  QStringLiteral("CAST(T.nmTipoOcorrencia AS VARCHAR(100)) AS Operacao, CAST(IIF(O.cdTipoOcorrencia=1, 'M', 'D') AS VARCHAR(1)) ") +
                  QStringLiteral("AS Situacao, O.cdOcorrencia AS Codigo, IIF(O.cdTipoOcorrencia=1, 5, 4) AS Prioridade")
           << QStringLiteral("FROM emrOcorrencia O") << QStringLiteral("INNER JOIN emrTipoOcorrencia T ON O.cdTipoOcorrencia = T.cdTipoOcorrencia")
           << QStringLiteral("WHERE O.flAnimal = 'R'") << reprodutorO << QStringLiteral("AND O.dtOcorrencia <= ") + data;
    // Has to stay between the WHERE conditions and the GROUP BY that follows.
    if (morteReprodutor) partes << QStringLiteral("AND O.cdTipoOcorrencia = 1");
    partes << QStringLiteral("GROUP BY O.cdOcorrencia, O.cdTipoOcorrencia, T.nmTipoOcorrencia");
    // a boar's death (operation 1) is checked against entry, matings and occurrences only
    if (op != QLatin1Char('1')) {
        inicia();
        partes << QStringLiteral("SELECT MAX(dtVenda) AS Data, CAST('V' AS VARCHAR(1)) AS Flag, ") +
                      texto(TextoTraduzido(QStringLiteral("Venda")), 100) +
                      QStringLiteral(" AS Operacao, CAST('V' AS VARCHAR(1)) AS Situacao, cdVenda AS Codigo, 5 AS Prioridade")
               << QStringLiteral("FROM emrVenda") << QStringLiteral("WHERE flAnimal = 'R'") << reprodutor
               << QStringLiteral("AND dtVenda <= ") + data << QStringLiteral("GROUP BY cdVenda");
    }
    // Closes the derived table opened at the start, so that the sort covers the whole union and
    // not just its last part.
    partes << QStringLiteral(") ") << QStringLiteral("ORDER BY Data DESC , Prioridade DESC");
    QStringList l;
    // Drops the blank boar filters. Index 1 is always the placeholder left by the first inicia
    // call; it stays as an empty line, which SQL ignores.
    for (int i = 0; i < partes.size(); ++i)
        if (i == 1 || !partes[i].isEmpty()) l << partes[i];
    AbreTexto(query, l);
}
