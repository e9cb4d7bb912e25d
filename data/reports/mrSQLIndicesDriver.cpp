// The performance indices of a period: the grouping and filter pieces built once, every block
// asked for its join, and one SELECT that joins the blocks to the list of groups (alias emp).
#include "data/reports/mrSQLIndicesDesempenho.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/sql/listas/Intervalos.h"
#include "core/herd/DatasRebanho.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/EstoqueMatrizGranjas.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesSQL.h"

using namespace ConvencoesSQL;

namespace {

TmrCustomSQL& s() { return mrSQLFirebird; }
// Puts the alias before the text of FiltroEmpresa(), so that text has to begin with a column name.
// With alias X the result starts "X." and goes straight into a WHERE.
QString farm(const QString& alias) { return alias + QLatin1Char('.') + FiltroEmpresa(); }

// Tells whether the farm's integrator is `nome`, ignoring blanks around the stored name and upper
// or lower case. Some groupings, weights and per-sow figures below take another form when it
// matches.
bool integradora(const char* nome) {
    return ContextoGranja.nmIntegradora.trimmed().compare(QLatin1String(nome), Qt::CaseInsensitive) == 0;
}

// The pieces every block receives.
struct TPecasIndices {
    // The first and last day as SQL date literals, ready to be placed in a statement, and the
    // number of days with both ends counted, which later serves as a divisor.
    QString S, E, diasPeriodo;
    QString campoEmpresa, chaveEmpresa;
    // Each filter is either empty or begins with " AND ", so it can be appended to a WHERE as it
    // is. filtroMatriz is for the non-productive days, which look at the sow and not at an event:
    // it has no "%" marker and takes the cycle from M.nuCiclos.
    QString filtroEvento, filtroMatriz, filtroCruzamento, filtroSala;
    // fonteGrupos is the FROM item that receives the alias emp, so it must supply the columns that
    // joinGrupo and colunasGrupo name. The commas belong to the pieces: selectGrupo ends with one
    // and groupByGrupo begins with one, which lets both be empty without leaving a stray comma in
    // a statement.
    QString fonteGrupos, camposGrupo, selectGrupo, groupByGrupo, selectGrupoMatriz, groupByGrupoMatriz, joinGrupo, colunasGrupo;
    // the group key of the blocks the final SELECT joins as derived tables (their sums are whole numbers)
    QString selectGrupoDerivado, groupByGrupoDerivado;
    QString joinExtra, condicaoExtra;
    // True when the average stock is to be split by the same group key as the events. When false,
    // the stock is computed per farm key and the same figure stands beside each group of that
    // farm; grouping by farm is the exception, as the driver asks for its stock in another way.
    bool estoquePorGrupo = true;
};

// The group key of a period grouping written on "%.$" (the block's alias and date column): the
// number the blocks group and join by, and the text shown.
struct TChavePeriodo {
    // The three forms of one period. For March 2024 grouped by month they are the number 202403,
    // the key "2024/03", whose text order is also the date order, and the name "03/2024" shown to
    // the reader.
    QString numero, chave, nome;
};

// A whole number written with at least `digitos` digits ("##00", "##00000000").
QString doisDigitos(const QString& x, int digitos) {
    const QString texto = s().GetSQLIntToStr(x, 12);
    // Firebird pads the converted text on the left with zeros, while the other database formats
    // the number with a mask of as many zeros. With two digits, 3 becomes "03" either way, which
    // keeps text keys in numeric order.
    if (TvdCustomSQL::TipoBanco() == TvdDBType::vddbtypeFirebird)
        return QStringLiteral("LPAD(") + texto + QStringLiteral(", ") + QString::number(digitos) + QStringLiteral(", '0')");
    return QStringLiteral("Format(") + x + QStringLiteral(", '") + QString(digitos, QLatin1Char('0')) + QStringLiteral("')");
}

// Leaves the "%.$" marker inside the expressions on purpose: the same formula is later written
// once on X.Data for the list of groups and once on each block's event date, so both sides arrive
// at the same number. A change here therefore moves both together.
TChavePeriodo chavePeriodo(int agrupamento) {
    const QString data = QStringLiteral("%.$");
    const QString ano = s().GetSQLIntToStr(s().GetSQLYear(data), 4);
    const QString mes = s().GetSQLMonth(data);
    const QString barra = s().getFormatedString(QStringLiteral("/"));
    const QString c = s().GetSQLConcat();
    const QString anoNumero = s().GetSQLYear(data);
    switch (agrupamento) {
    case 11: {
        // (an IIF of '0' and '' pads the empty branch to a blank, which put October before January)
        const QString mes2 = doisDigitos(mes, 2);
        // The factor 100 keeps two digits free for the month, so no two months share a number:
        // October 2023 is 202310 and January 2024 is 202401, in date order.
        return {anoNumero + QStringLiteral(" * 100 + ") + mes, ano + c + barra + c + mes2, mes2 + c + barra + c + ano};
    }
    case 12:
    case 13: {
        const int meses = agrupamento == 12 ? 3 : 6;
        // Relies on whole-number division. August gives (8 - 1) / 3 = 2, plus 1, the third
        // quarter; with six months it gives 7 / 6 = 1, plus 1, the second half. Subtracting 1
        // first keeps the last month of a quarter or half inside it: March is 2 / 3 = 0, plus 1,
        // still the first quarter.
        const QString numero = QStringLiteral("CAST((") + mes + QStringLiteral(" - 1) / ") + QString::number(meses) + QStringLiteral(" + 1 AS INTEGER)");
        const QString parte = s().GetSQLIntToStr(numero, 1);
        // One digit is enough for the part, so the year is multiplied by 10: the third quarter of
        // 2024 is the number 20243, the key "2024/3" and the name "3º/2024".
        return {anoNumero + QStringLiteral(" * 10 + ") + numero, ano + c + barra + c + parte,
                parte + c + s().getFormatedString(QStringLiteral("º/")) + c + ano};
    }
    default:
        return {anoNumero, ano, ano};
    }
}

// The groups of a period grouping, from the days of the period in Datas (alias X): the text shown
// (cdGrupo), the number the blocks join by (chGrupo) and the name, grouped by `agrupaPor` after the
// farm key (its first item sets the rows' order).
void porPeriodo(TPecasIndices& p, const QString& chaveX, const QString& numeroX, const QString& nomeX, int largura, const QString& agrupaPor) {
    // Taking the groups from the days and not from the events gives a month without any event its
    // row too. The two date limits are needed because Datas is filled from as much as a year
    // before the end: without them the list would also show months outside the period. Datas must
    // be filled before the final SELECT is opened.
    p.fonteGrupos = QStringLiteral("(SELECT ") + SubstituiMarcadorChave(p.campoEmpresa, QStringLiteral("X")) + QStringLiteral(", ") + chaveX +
                    QStringLiteral(" AS cdGrupo, ") + numeroX + QStringLiteral(" AS chGrupo, ") + TmrCustomSQL::ComoTexto(nomeX, largura) +
                    QStringLiteral(" AS nmGrupo FROM ") + RetornaTabelaTemp(QStringLiteral("Datas")) + QStringLiteral(" AS X WHERE ") +
                    farm(QStringLiteral("X")) + QStringLiteral(" AND X.Data >= ") + p.S + QStringLiteral(" AND X.Data <= ") + p.E +
                    QStringLiteral(" GROUP BY ") + SubstituiMarcadorChave(p.chaveEmpresa, QStringLiteral("X")) + QStringLiteral(", ") + agrupaPor +
                    QLatin1Char(')');
}

// A period grouping's blocks group by a number computed from each event's date, not by the text
// shown (formatting it cost each block about a tenth of its time); the groups' list carries both and
// joins the blocks by the number.
void numerica(TPecasIndices& p, const QString& numero) {
    // The name cdGrupo means two things from here on: in the blocks it is the number computed from
    // the date, in emp it is the text shown. The join must therefore compare emp.chGrupo with the
    // block's cdGrupo; comparing the two cdGrupo columns would set a text like "2024/03" against
    // 202403.
    p.camposGrupo = QStringLiteral("cdGrupo,");
    p.selectGrupo = p.selectGrupoMatriz = numero + QStringLiteral(" AS cdGrupo,");
    p.groupByGrupo = p.groupByGrupoMatriz = QStringLiteral(", ") + numero;
    p.joinGrupo = QStringLiteral(" AND emp.chGrupo = %.cdGrupo");
    p.colunasGrupo = QStringLiteral("emp.cdGrupo, emp.nmGrupo");
}

// Builds text and fills no table. The connection is needed only for the cycle classes, and the
// grouping by batch throws when the farm has no batch settings. The driver calls this before it
// prepares anything, so a refused request leaves no work table half filled.
TPecasIndices pecas(TvdConnection& conexao, const QDate& inicio, const QDate& fim, int agrupamento, bool racasDaLista, const QString& ciclo,
                    const QString& fornecedor, const QString& racas, const QString& idadeCioInicial, const QString& idadeCioFinal,
                    const QString& numeroCio, const QString& cruzamentos, const QString& sala, const QString& grupoCobertura) {
    TPecasIndices p;
    p.S = s().getFormatedDate(inicio);
    p.E = s().getFormatedDate(fim);
    // daysTo counts the steps between the dates, so one is added for the first day: 1 to 31
    // January is 30 + 1 = 31, and a period of a single day gives 1.
    p.diasPeriodo = s().getFormatedFloat(inicio.daysTo(fim) + 1);
    // every statement below keeps its rows to the farm (or to all farms) by its own condition
    p.campoEmpresa = CampoEmpresaConstante();
    p.chaveEmpresa = ChaveEmpresaConstante(s());

    // the caller's filters, checked before they become text
    const QString fCiclo = FiltroCodigos(ciclo), fFornecedor = FiltroCodigos(fornecedor), fRacas = FiltroCodigos(racas),
                  fIdadeInicial = FiltroCodigos(idadeCioInicial), fIdadeFinal = FiltroCodigos(idadeCioFinal),
                  fNumeroCio = FiltroCodigos(numeroCio), fSala = FiltroCodigos(sala), fGrupo = FiltroCodigos(grupoCobertura);
    // The conditions shared by the event filter and the sow filter. They name the aliases M and
    // OCio directly, without a marker, so a block that receives them must have the sow joined as M
    // and, when an age or heat number is given, the gilt heat as OCio.
    QString comuns;
    if (!fFornecedor.isEmpty()) comuns += QStringLiteral(" AND M.cdEntidade = ") + fFornecedor;
    if (!fRacas.isEmpty()) comuns += QStringLiteral(" AND M.cdRaca IN (") + fRacas + QLatin1Char(')');
    // the heat is kept as a timestamp, the birth as a date: the age in whole days
    if (!fIdadeInicial.isEmpty()) comuns += QStringLiteral(" AND (CAST(OCio.dtCioMarra AS DATE)-M.dtNascimento) >=") + fIdadeInicial;
    // Both age limits are included: 210 and 240 keep gilts from 210 to 240 days old at the heat.
    // As a comparison with NULL is not true in SQL, giving either limit also leaves out sows
    // without a heat date or a birth date.
    if (!fIdadeFinal.isEmpty()) comuns += QStringLiteral(" AND (CAST(OCio.dtCioMarra AS DATE)-M.dtNascimento) <=") + fIdadeFinal;
    if (!fNumeroCio.isEmpty()) comuns += QStringLiteral(" AND OCio.nuCios = ") + fNumeroCio;
    // The cycle here is the event's own, through the marker, while filtroMatriz below compares the
    // sow's nuCiclos. The covering group is a condition on C and is not part of filtroMatriz, so
    // choosing one narrows the event blocks but not the non-productive days.
    p.filtroEvento = (fCiclo.isEmpty() ? QString() : QStringLiteral(" AND %.Ciclo = ") + fCiclo) + comuns +
                     (fGrupo.isEmpty() ? QString() : QStringLiteral(" AND C.cdGrupoCobertura = ") + fGrupo);
    p.filtroMatriz = comuns + (fCiclo.isEmpty() ? QString() : QStringLiteral(" AND M.nuCiclos = ") + fCiclo);
    // Crossings are read only in system 12. Elsewhere the argument is ignored and the filter stays
    // empty, whatever the caller passes.
    if (vdAplicacao.GetSistema() == QLatin1String("12")) {
        const QString fCruzamentos = FiltroCodigos(cruzamentos);
        if (!fCruzamentos.isEmpty()) p.filtroCruzamento = QStringLiteral(" AND C.cdCruzamento IN (") + fCruzamentos + QLatin1Char(')');
    }
    // The room goes only to the blocks about farrowings, expected farrowings, weanings and deaths
    // in the farrowing unit. Coverings, losses and non-productive days are not narrowed by it, so
    // a figure that mixes both kinds still counts those for the whole farm.
    if (!fSala.isEmpty()) p.filtroSala = QStringLiteral(" AND %.cdSala = ") + fSala;

    const QString empresas = QStringLiteral(" FROM emrEmpresa AS emp WHERE emp.") + FiltroEmpresa();
    switch (agrupamento) {
    case 0:
        // Grouping by the farm key leaves one row per key, even where several farms share it. The
        // select, group and join pieces stay empty, which is also how the driver knows that the
        // result is not grouped.
        p.fonteGrupos = QStringLiteral("(SELECT ") + SubstituiMarcadorChave(p.campoEmpresa, QStringLiteral("emp")) + empresas +
                        QStringLiteral(" GROUP BY ") + SubstituiMarcadorChave(p.chaveEmpresa, QStringLiteral("emp")) + QLatin1Char(')');
        p.colunasGrupo = TmrCustomSQL::ComoTexto(s().TextoTraduzido(QStringLiteral("GERAL"))) + QStringLiteral(" AS nmGrupo");
        break;
    case 3: {
        // Uses two day rows as a ready source of the two groups: day 1 gives 'S' and day 2 gives
        // 'N'. Both rows appear even when the period has coverings of one kind only.
        const QString fl = QStringLiteral("IIF(X.Dia = 1, 'S', 'N')");
        p.fonteGrupos = QStringLiteral("(SELECT ") + SubstituiMarcadorChave(p.campoEmpresa, QStringLiteral("emp")) + QStringLiteral(", ") + fl +
                        QStringLiteral(" AS flInseminacao, ") + fl + QStringLiteral(" AS cdGrupo FROM emrEmpresa AS emp, emrDias AS X WHERE emp.") +
                        FiltroEmpresa() + QStringLiteral(" AND X.Mes = 1 AND X.Dia IN (1, 2) GROUP BY ") +
                        SubstituiMarcadorChave(p.chaveEmpresa, QStringLiteral("emp")) + QStringLiteral(", ") + fl + QLatin1Char(')');
        // A covering without the flag counts as natural mating. The same expression must stand in
        // the SELECT and in the GROUP BY, and it must give just the 'S' and 'N' that the list of
        // groups offers, or the covering would join no row. No sow-level key is set, since the
        // kind of mating belongs to a covering and not to a sow.
        const QString chave = QStringLiteral("IIF(C.flInseminacao IS NULL, 'N', C.flInseminacao)");
        p.camposGrupo = QStringLiteral("cdGrupo,");
        p.selectGrupo = chave + QStringLiteral(" AS cdGrupo,");
        p.groupByGrupo = QStringLiteral(", ") + chave;
        p.joinGrupo = QStringLiteral(" AND emp.cdGrupo = %.cdGrupo");
        p.colunasGrupo = QStringLiteral("IIF(emp.flInseminacao IS NULL, 'N', emp.flInseminacao) AS cdGrupo, "
                                        "IIF(emp.flInseminacao = 'S', 'IA', 'MN') AS nmGrupo");
        p.estoquePorGrupo = false;  // the non-productive days are not split either
        break;
    }
    case 11:
    case 12:
    case 13:
    case 14: {
        const TChavePeriodo k = chavePeriodo(agrupamento);
        const QString chaveX = SubstituiMarcadores(k.chave, QStringLiteral("X"), QStringLiteral("Data"));
        const QString numeroX = SubstituiMarcadores(k.numero, QStringLiteral("X"), QStringLiteral("Data"));
        const QString nomeX = SubstituiMarcadores(k.nome, QStringLiteral("X"), QStringLiteral("Data"));
        // The text key comes first in the grouping because its order is the order of dates; the
        // name, which begins with the month or part, would put January 2024 before December 2023.
        porPeriodo(p, chaveX, numeroX, nomeX, 20, chaveX + QStringLiteral(", ") + numeroX + QStringLiteral(", ") + nomeX);
        numerica(p, k.numero);
        break;
    }
    case 1: {
        QString chave;
        // Here a group is a brand that has at least one breed, or one of the chosen breeds when a
        // list is given; without a list the request is still valid. The shared " FROM ... WHERE"
        // text is cut at its WHERE so that two more tables can be added to the FROM, and the farm
        // condition is then written again after them.
        if (integradora("Galdren")) {
            // the integrator's brands group its breeds
            p.fonteGrupos = QStringLiteral("(SELECT ") + SubstituiMarcadorChave(p.campoEmpresa, QStringLiteral("emp")) +
                            QStringLiteral(", MR.cdMarcaGaldren AS cdGrupo, MR.cdMarcaGaldren AS cdRaca, MR.nmMarcaGaldren AS nmGrupo") + empresas.section(
                                QStringLiteral(" WHERE "), 0, 0) +
                            QStringLiteral(", emrMarcaGaldren AS MR INNER JOIN emrRaca AS R ON MR.cdMarcaGaldren = R.cdMarcaGaldren WHERE emp.") +
                            FiltroEmpresa() + (fRacas.isEmpty() ? QString() : QStringLiteral(" AND R.cdRaca IN (") + fRacas + QLatin1Char(')')) +
                            QStringLiteral(" GROUP BY ") + SubstituiMarcadorChave(p.chaveEmpresa, QStringLiteral("emp")) +
                            QStringLiteral(", MR.cdMarcaGaldren, MR.nmMarcaGaldren)");
            chave = QStringLiteral("MR.cdMarcaGaldren");
            // In the blocks MR is the breed table, while in the list of groups above MR is the
            // brand table; both have cdMarcaGaldren, and each alias lives in its own subquery. The
            // LEFT JOIN keeps sows without a breed: their key is NULL, which equals no group, so
            // they appear in no row.
            p.joinExtra = QStringLiteral(" LEFT JOIN emrRaca as MR on MR.cdRaca = M.cdRaca ");
            p.colunasGrupo = QStringLiteral("emp.cdGrupo, emp.nmGrupo");
        } else {
            // The breed list must not be empty here, as "IN ()" is not valid SQL.
            // RetornaIndicesDesempenho refuses an empty list for this grouping before the pieces
            // are built.
            p.fonteGrupos = QStringLiteral("(SELECT ") + SubstituiMarcadorChave(p.campoEmpresa, QStringLiteral("emp")) +
                            QStringLiteral(", R.cdRaca AS cdGrupo, R.cdRaca, R.nmRaca FROM emrEmpresa AS emp, emrRaca AS R WHERE emp.") +
                            FiltroEmpresa() + QStringLiteral(" AND R.cdRaca IN (") + fRacas + QStringLiteral(") GROUP BY ") +
                            SubstituiMarcadorChave(p.chaveEmpresa, QStringLiteral("emp")) + QStringLiteral(", R.cdRaca, R.nmRaca)");
            chave = QStringLiteral("M.cdRaca");
            p.colunasGrupo = QStringLiteral("emp.cdRaca AS cdGrupo, emp.nmRaca AS nmGrupo");
        }
        p.camposGrupo = QStringLiteral("cdGrupo,");
        p.selectGrupo = p.selectGrupoMatriz = chave + QStringLiteral(" AS cdGrupo,");
        p.groupByGrupo = p.groupByGrupoMatriz = QStringLiteral(", ") + chave;
        p.joinGrupo = QStringLiteral(" AND emp.cdGrupo = %.cdGrupo");
        // The average stock is taken per farm and not per breed, so the breed rows of a farm are
        // all set against the same stock.
        p.estoquePorGrupo = false;
        break;
    }
    case 20:
        // the farms themselves: the model farm 0 holds no herd of its own
        p.fonteGrupos = QStringLiteral("(SELECT ") + SubstituiMarcadorChave(p.campoEmpresa, QStringLiteral("emp")) +
                        QStringLiteral(", emp.cdEmpresa AS cdGrupo, emp.nmEmpresa") + empresas + QStringLiteral(" AND emp.cdEmpresa > 0 GROUP BY ") +
                        SubstituiMarcadorChave(p.chaveEmpresa, QStringLiteral("emp")) + QStringLiteral(", emp.cdEmpresa, emp.nmEmpresa)");
        p.camposGrupo = QStringLiteral("cdGrupo,");
        // The farm is read from the sow and not from the event, which lets one expression serve
        // both the event blocks and the non-productive days.
        p.selectGrupo = p.selectGrupoMatriz = QStringLiteral("M.cdEmpresa AS cdGrupo,");
        p.groupByGrupo = p.groupByGrupoMatriz = QStringLiteral(", M.cdEmpresa");
        // the same farms written "+ 0", so the farm's index never leads these blocks: led by it the
        // database walked every sow of the farm and, for each, the whole window's events by date
        // (seconds, where the general indices take under one)
        p.selectGrupoDerivado = QStringLiteral("M.cdEmpresa + 0 AS cdGrupo,");
        p.groupByGrupoDerivado = QStringLiteral(", M.cdEmpresa + 0");
        p.joinGrupo = QStringLiteral(" AND emp.cdGrupo = %.cdGrupo");
        p.colunasGrupo = QStringLiteral("emp.cdGrupo AS cdGrupo, emp.nmEmpresa AS nmGrupo");
        // Only turns off the split by selectGrupo. The driver recognises grouping 20 and asks for
        // the stock by farm, so each farm still gets its own figure.
        p.estoquePorGrupo = false;
        break;
    case 2: {
        // the farm's cycle classes; a cycle of no class is 9999 "Não identificado"
        auto classe = [&](const QString& ciclo, QString& codigo, QString& nome) {
            // Writes the code and the name of the class into which `ciclo` falls, as two SQL
            // expressions. The parameter hides the filter of the same name in the enclosing
            // function: here it is the column expression to classify, not the cycle chosen by the
            // caller.
            ListaSQL::GetSQLIntervalos(conexao, QStringLiteral("CCO"), QStringLiteral("9999"), TraduzSemAtalho(QStringLiteral("Não identificado")),
                                       codigo, nome, ciclo);
        };
        // The same classes are written over three sources: the day number, standing in for a cycle
        // number in the list of groups, the covering's cycle for the events and the sow's current
        // cycle for the non-productive days. The three must come from the same class list, as
        // their codes are compared in the join.
        QString codigoX, nomeX, codigoC, nomeC, codigoM, nomeM;
        classe(QStringLiteral("X.Dia"), codigoX, nomeX);
        classe(QStringLiteral("C.Ciclo"), codigoC, nomeC);
        classe(QStringLiteral("M.nuCiclos"), codigoM, nomeM);
        // The day rows of the month serve as the cycle numbers 1, 2, 3 and so on. Many of them
        // fall in the same class, and grouping by code and name reduces them to one row per class;
        // otherwise each block row would be joined once per day.
        p.fonteGrupos = QStringLiteral("(SELECT ") + SubstituiMarcadorChave(p.campoEmpresa, QStringLiteral("emp")) + QStringLiteral(", ") + codigoX +
                        QStringLiteral(" AS cdGrupo, ") + TmrCustomSQL::ComoTexto(nomeX, 100) +
                        QStringLiteral(" AS nmGrupo FROM emrEmpresa AS emp, emrDias AS X WHERE emp.") + FiltroEmpresa() +
                        QStringLiteral(" AND X.Mes = 1 GROUP BY ") + SubstituiMarcadorChave(p.chaveEmpresa, QStringLiteral("emp")) +
                        QStringLiteral(", ") + codigoX + QStringLiteral(", ") + nomeX + QLatin1Char(')');
        p.camposGrupo = QStringLiteral("cdGrupo,");
        // An event is placed by the cycle of its covering, the non-productive days by the sow's
        // present nuCiclos. A sow now in cycle 4 whose covering in the period belonged to cycle 3
        // can therefore count in two different classes.
        p.selectGrupo = codigoC + QStringLiteral(" AS cdGrupo,");
        p.groupByGrupo = QStringLiteral(", ") + codigoC;
        p.selectGrupoMatriz = codigoM + QStringLiteral(" AS cdGrupo,");
        p.groupByGrupoMatriz = QStringLiteral(", ") + codigoM;
        p.joinGrupo = QStringLiteral(" AND emp.cdGrupo = %.cdGrupo");
        p.colunasGrupo = QStringLiteral("emp.cdGrupo, emp.nmGrupo");
        p.estoquePorGrupo = false;
        break;
    }
    case 10:
    case 15: {
        QString numero, nomeX, colunasX;
        if (agrupamento == 10) {
            // weeks counted from seven days before the first week-start day on or after the start
            bool ok = false;
            const int inicioSemana = ContextoGranja.Flag(QStringLiteral("flInicioSemana")).trimmed().toInt(&ok);  // 1 Sunday ... 7
            // Turns the farm's week start into Qt's day number: 1 (Sunday) gives (1 + 5) % 7 + 1 =
            // 7, 2 (Monday) gives 1 and 7 (Saturday) gives 6. A missing, non-numeric or
            // out-of-range setting means Sunday.
            const int diaQt = ok && inicioSemana >= 1 && inicioSemana <= 7 ? (inicioSemana + 5) % 7 + 1 : 7;   // 1 Monday ... 7
            // Moves on by six days at most to reach the week start. The first day must be a valid
            // date, since QDate answers day 0 for an invalid one and that matches no day of the
            // week.
            QDate primeiro = inicio;
            while (primeiro.dayOfWeek() != diaQt) primeiro = primeiro.addDays(1);
            // Dividing by 7.000 keeps the fraction and FLOOR then drops it. For a period from
            // Wednesday 3 January 2024 with weeks from Sunday, the first week start is the 7th and
            // the count runs from 31 December: the 3rd is 3 / 7 + 1, week 1, and the 7th is 7 / 7
            // + 1, week 2. A period that begins on a week start has its first day in number 2.
            numero = QStringLiteral("CAST(FLOOR((") + s().GetSQLDiferencaDias(QStringLiteral("%.$"), s().getFormatedDate(primeiro.addDays(-7))) +
                     QStringLiteral(") / 7.000 + 1) AS INTEGER)");
            // The name shows the week and year stored in Datas, not the number computed above,
            // which only ties events to groups. The columns used in the name are repeated in
            // colunasX because a grouped SELECT may show only what it groups by.
            nomeX = doisDigitos(QStringLiteral("X.Semana"), 2) + s().GetSQLConcat() + QStringLiteral("'/'") + s().GetSQLConcat() +
                    s().GetSQLIntToStr(QStringLiteral("X.AnoSemana"), 4);
            colunasX = QStringLiteral("X.Semana, X.AnoSemana");
        } else {
            bool ok = false;
            const int dias = ContextoGranja.nuDiasBanda.trimmed().toInt(&ok);
            // Both settings are required: the length is a divisor and the base date is where the
            // count starts. Zero, a negative or non-numeric length, or an invalid date ends the
            // request here with the message for a farm without batches.
            if (!ok || dias <= 0 || !ContextoGranja.daBaseBanda.isValid())
                throw EvdErro(MensagemGranjaSemBandas());
            // Numbers the batches from the base date, and 1.000 keeps the division from dropping
            // its fraction too early. With batches of 21 days, an event 45 days after the base
            // gives 2.14 + 1, batch 3, stored as 10003. An event 25 days before it gives -0.19,
            // which FLOOR takes to -1, stored as 9999: the added 10000 keeps such keys positive
            // and so fit for padding with zeros.
            numero = QStringLiteral("CAST(FLOOR((1.000 * ") + s().GetSQLDiferencaDias(QStringLiteral("%.$"), s().getFormatedDate(ContextoGranja.daBaseBanda)) +
                     QStringLiteral(" / ") + QString::number(dias) + QStringLiteral(" + 1)) AS INTEGER) + 10000");
            nomeX = s().GetSQLIntToStr(QStringLiteral("X.nuGrupo"), 10) + s().GetSQLConcat() + QStringLiteral("' - '") + s().GetSQLConcat() +
                    s().GetSQLDataCalendario(QStringLiteral("X.DataInicioGrupo"), ContextoGranja.TipoCalendario());
            colunasX = QStringLiteral("X.nuGrupo, X.AnoGrupo, X.DataInicioGrupo");
        }
        // Two digits for a week and eight for a batch: batch 10003 becomes "00010003", so that
        // keys of different lengths still sort by number.
        const QString chave = doisDigitos(numero, agrupamento == 10 ? 2 : 8);
        const QString chaveX = SubstituiMarcadores(chave, QStringLiteral("X"), QStringLiteral("Data"));
        const QString numeroX = SubstituiMarcadores(numero, QStringLiteral("X"), QStringLiteral("Data"));
        porPeriodo(p, chaveX, numeroX, nomeX, 40, colunasX + QStringLiteral(", ") + chaveX + QStringLiteral(", ") + numeroX);
        numerica(p, numero);
        break;
    }
    default:
        // no grouping of the table: the farms themselves
        p.fonteGrupos = QStringLiteral("emrEmpresa");
        break;
    }
    if (racasDaLista) p.estoquePorGrupo = false;
    // Only the grouping by farm sets its own derived key; the others reuse the normal one. This
    // has to stay after the switch, because the pieces it copies are set there.
    if (p.selectGrupoDerivado.isEmpty()) {
        p.selectGrupoDerivado = p.selectGrupo;
        p.groupByGrupoDerivado = p.groupByGrupo;
    }
    return p;
}

// The blocks are joined from the list of groups, so a group without events has NULL in a block's
// columns. For a count that means none, and this turns it into 0 under the given name.
QString zero(const QString& x, const QString& nome) { return s().GetSQLCoalesce(x, QStringLiteral("0")) + QStringLiteral(" AS ") + nome; }
// The percentage of x over d, shown as 0 when it comes out NULL, as for a group whose block has no
// row.
QString pct(const QString& x, const QString& d, const QString& nome) {
    return s().GetSQLCoalesce(PercentualFrente(s(), x, d), QStringLiteral("0")) + QStringLiteral(" AS ") + nome;
}
QString col(const QString& alias, const QString& nome) { return alias + QLatin1Char('.') + nome; }

}  // namespace

// Writes one SELECT and gives it out in two forms: as a complete join, and bare in Select for a
// caller that stores it. The inner joins mean that a weaning counts only if its covering,
// farrowing and sow exist. The cycle and crossing filters apply to the covering, the room to the
// farrowing, and the group key's date to the weaning.
void TmrSQLIndicesDesempenho::RetornaIndicesDesmamadosPeriodo(const QString& Alias, QString& Resultado, const QString& JoinGrupo,
                                                              const QString& DataInicialSQL, const QString& DataFinalSQL,
                                                              const QString& CondicaoExtra, const QString& FiltroCobertura1,
                                                              const QString& FiltroCobertura2, const QString& FiltroSala,
                                                              const QString& JoinExtra, const QString& CampoEmpresa, const QString& SelectGrupo,
                                                              const QString& ChaveEmpresa, const QString& GroupByGrupo, QString* Select) {
    const QString d = QStringLiteral("D"), data = QStringLiteral("dtDesmame");
    // SelectGrupo brings its own comma at the end, so the SUM can follow directly whether or not
    // there is a group.
    const QStringList sub{QStringLiteral("   ( SELECT ") + SubstituiMarcadorChave(CampoEmpresa, d) + QStringLiteral(", ") +
                                SubstituiMarcadores(SelectGrupo, d, data),
                            QStringLiteral("     SUM(D.nuDesmamado) AS nuDesmamadosPeriodo"),
                            QStringLiteral("     FROM emrDesmame AS D"),
                            QStringLiteral("     INNER JOIN emrMatriz AS M ON M.cdMatriz = D.cdMatriz"),
                            QStringLiteral("     INNER JOIN emrParto AS P ON P.cdCobertura = D.cdCobertura"),
                            QStringLiteral("     INNER JOIN emrCobertura AS C ON D.cdCobertura = C.cdCobertura") +
                                JuncaoCioMarra(QStringLiteral("M.cdMatriz"), {FiltroCobertura1, FiltroCobertura2, FiltroSala, JoinExtra,
                                                                              CondicaoExtra, SelectGrupo, GroupByGrupo}),
                            SubstituiMarcadores(JoinExtra, d, data),
                            QStringLiteral("     WHERE ") + FiltroEmpresaSemIndice(d),
                            QStringLiteral("     AND D.dtDesmame >=") + DataInicialSQL,
                            QStringLiteral("     AND D.dtDesmame <=") + DataFinalSQL,
                            SubstituiMarcadores(FiltroCobertura1, QStringLiteral("C"), data),
                            SubstituiMarcadores(FiltroCobertura2, QStringLiteral("C"), data),
                            SubstituiMarcadores(FiltroSala, QStringLiteral("P"), data) + SubstituiMarcadores(CondicaoExtra, d, data),
                            QStringLiteral("     GROUP BY ") + SubstituiMarcadorChave(s().AjustaChaveAgrupamento(ChaveEmpresa), d) +
                                QLatin1Char(' ') + SubstituiMarcadores(GroupByGrupo, d, data)};
    const QString texto = SemMatrizNaoLida(sub.join(QStringLiteral("\r\n")));
    // The cut counts on the text beginning with exactly three spaces, a parenthesis and a space.
    // Changing the first line of the list above, or anything before its SELECT, means changing
    // this 5 as well.
    if (Select) *Select = texto.mid(5);  // without "   ( "
    // The last parenthesis has no partner in this text: it closes one of those the driver writes
    // before the list of groups, one for each join.
    Resultado = QStringLiteral(" LEFT JOIN \r\n") + texto + QStringLiteral("\r\n   ) AS ") + Alias + QStringLiteral(" ON emp.cdEmpresa = ") +
                Alias + QStringLiteral(".cdEmpresa ") + SubstituiMarcadores(JoinGrupo, Alias) + QLatin1Char(')');
}

QStringList TmrSQLIndicesDesempenho::TabelasBlocos() {
    return {QStringLiteral("CoberturasPeriodoRel"), QStringLiteral("PartosPeriodoRel"), QStringLiteral("DesmamePeriodoRel"),
            QStringLiteral("OcorrenciaPeriodoRel"), QStringLiteral("DNPRel"), QStringLiteral("ProblemaReprodutivo")};
}

QStringList TmrSQLIndicesDesempenho::TabelasDriver() {
    // The tables added here are those the driver fills itself through umaVez, and Datas. A further
    // block to be stored that way needs its table in this list, so that it is prepared before the
    // transaction starts.
    return TabelasBlocos() + QStringList{QStringLiteral("Datas"), QStringLiteral("PartosPrevistosRel"), QStringLiteral("MortesMaternidadeRel"),
                                         QStringLiteral("DesmamadosPeriodoRel"), QStringLiteral("ConsumoRacaoRel"), QStringLiteral("VendaLeitoesRel")};
}

void TmrSQLIndicesDesempenho::PreparaEstoqueIndices(TvdQuery& QueryAux, const QDate& DataInicial, const QDate& DataFinal) {
    // Going back 364 days and counting the last day gives a window of 365 days: an end on 31
    // December 2023 starts it on 1 January 2023. A longer period keeps its own first day, so the
    // window covers the period in both cases.
    s().PreparaEstoqueMatrizDatas(QueryAux, qMin(DataInicial, DataFinal.addDays(-364)), DataFinal);
}

void TmrSQLIndicesDesempenho::LeIndicesGerais(TvdQuery& Query, TvdQuery& QueryAux, const QDate& DataInicial, const QDate& DataFinal,
                                              const std::function<void(TvdQuery&)>& le) {
    // the stock first: filled by the indices after the work tables, they would prepare them again
    PreparaEstoqueIndices(Query, DataInicial, DataFinal);
    // The preparation below writes through Query and the blocks work through QueryAux, yet both
    // must see the rows of this one transaction. The two queries therefore have to share the
    // connection it is opened on.
    TIndicesNumaTransacao transacao(*Query.Connection());
    PreparaTabelasIndices(Query, s().getFormatedDate(DataInicial), s().getFormatedDate(DataFinal), false);
    // General grouping, with sales and replacements, without a breed list and without filters. The
    // first three flags are not read by the driver, so their values make no difference.
    RetornaIndicesDesempenho(Query, QueryAux, DataInicial, DataFinal, 0, true, true, true, true, false, {}, {}, {}, {}, {}, {}, {}, {}, {});
    le(Query);
    transacao.Commit();
}

// Works in a fixed order: the text pieces, the daily stock, the blocks with their work tables, the
// inner and outer column lists, and last the SELECT that joins them. Until that last step only
// QueryAux runs statements; Query keeps what it had until it is closed near the end. A failure on
// the way leaves by exception, before the commit.
void TmrSQLIndicesDesempenho::RetornaIndicesDesempenho(TvdQuery& Query, TvdQuery& QueryAux, const QDate& DataInicial,
                                                       const QDate& DataFinal, int Agrupamento, bool, bool, bool,
                                                       bool IncluiReposicaoVendas, bool RacasDaLista, const QString& Ciclo,
                                                       const QString& Fornecedor, const QString& Racas, const QString& IdadeCioInicial,
                                                       const QString& IdadeCioFinal, const QString& NumeroCio, const QString& Cruzamentos,
                                                       const QString& Sala, const QString& GrupoCobertura) {
    // Checked before anything is written. Brands are exempt, because without a breed list they
    // simply show each brand that has breeds.
    if (Agrupamento == 1 && Racas.trimmed().isEmpty() && !integradora("Galdren"))
        throw EvdErro(QStringLiteral("É necessário selecionar as raças do comparativo."));
    const TPecasIndices p = pecas(*QueryAux.Connection(), DataInicial, DataFinal, Agrupamento, RacasDaLista, Ciclo, Fornecedor, Racas, IdadeCioInicial, IdadeCioFinal,
                                  NumeroCio, Cruzamentos, Sala, GrupoCobertura);
    // Sales, replacements and sow deaths are computed per farm only, so a grouped result leaves
    // out their joins and their columns, whatever the caller asked for.
    const bool vendas = IncluiReposicaoVendas && Agrupamento == 0;
    const bool upl = ContextoGranja.flSPS == QLatin1String("D") && Agrupamento == 0;
    const bool multiplicadora = vdAplicacao.GetSistema() == QLatin1String("12");

    // the daily sow stock of the year window and of the period (EstM), unless the caller filled it;
    // by farm each farm's own
    PreparaEstoqueIndices(QueryAux, DataInicial, DataFinal);
    // Adds the balances kept apart for each farm, over the same window as the stock just filled,
    // since the average stock by farm is read in this grouping.
    if (Agrupamento == 20) PreencheEstoqueMatrizGranjas(s(), QueryAux, qMin(DataInicial, DataFinal.addDays(-364)), DataFinal);

    // ---- the blocks, in the order their tables depend on each other -----------------------------
    // their work tables filled in one transaction, as the preparation's
    PreparaTabelasTemp(TabelasDriver());
    TEscopoTransacao transacao(*QueryAux.Connection());
    // The number of entries matters as well as their text: the final SELECT opens one parenthesis
    // per entry, so each entry must close exactly one. Text that is not a join of its own must not
    // be added as a separate entry.
    QStringList juncoes;
    if (vendas) RetornaIndicesVendaReposicao(juncoes, p.campoEmpresa, DataInicial, DataFinal, p.chaveEmpresa, {}, {}, {}, {});
    // Reused by the blocks in turn: each call overwrites it and the result is put in the list at
    // once. umaVez may replace it in between, so it must run after its block and before the push.
    QString j;
    RetornaIndicesCobertura(QStringLiteral("C"), p.camposGrupo, p.joinGrupo, p.campoEmpresa, p.chaveEmpresa, p.selectGrupo, p.groupByGrupo,
                            p.filtroEvento, p.filtroCruzamento, p.joinExtra, p.condicaoExtra, p.S, p.E, QueryAux, j);
    juncoes << j;
    RetornaIndicesParto(QueryAux, QStringLiteral("P"), p.camposGrupo, p.joinGrupo, p.campoEmpresa, p.chaveEmpresa, p.selectGrupo,
                        p.groupByGrupo, p.filtroEvento, p.filtroCruzamento, p.filtroSala, p.joinExtra, p.condicaoExtra, p.S, p.E, j);
    juncoes << j;
    RetornaIndicesDesmame(QueryAux, QStringLiteral("D"), p.camposGrupo, p.joinGrupo, p.campoEmpresa, p.chaveEmpresa, p.selectGrupo,
                          p.groupByGrupo, p.filtroEvento, p.filtroCruzamento, p.filtroSala, p.joinExtra, p.condicaoExtra, p.S, p.E, j);
    juncoes << j;
    // Joined as a derived table, a block runs again for every row of the groups (each month,
    // each cycle class): grouped, it runs once into its work table, which is joined instead.
    const bool agrupado = !p.camposGrupo.isEmpty();
    // (a figure of the whole period, the same in every group, is stored and joined by farm alone)
    const auto umaVez = [&](const QString& logico, const QString& alias, const QString& colunas, const QString& select,
                            bool porGrupo = true) {
        // Without a group there is one row per farm and nothing to repeat, so `j` keeps the
        // derived table the block has just written.
        if (!agrupado) return;
        const QString tabela = RetornaTabelaTemp(logico);
        // a table of the transaction starts empty in a transaction of the driver's own
        if (!transacao.Propria() || !LinhasSaemNoCommit(logico)) s().SQLDelete(QueryAux, tabela, {});
        // The values are matched by position: the column list here must follow the order of the
        // SELECT, first the farm, then the group if there is one, then the figures. For a figure
        // stored without a group, the SELECT must not return a group column either.
        Executa(QueryAux, QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (cdEmpresa, ") + (porGrupo ? p.camposGrupo : QString()) +
                              colunas + QStringLiteral(") ") + select);
        j = JuncaoBloco(logico, alias, porGrupo ? p.joinGrupo : QString());
    };
    QString select;
    // Takes the derived form of the group key, as its SELECT is either joined directly or stored
    // by umaVez. Because QueryAux is passed, the first loss of each covering is refilled at this
    // point, ahead of the losses block that follows.
    RetornaIndicesPartosPrevistos(QStringLiteral("PP"), p.joinGrupo, p.campoEmpresa, p.chaveEmpresa, p.selectGrupoDerivado, p.groupByGrupoDerivado,
                                  p.filtroEvento, p.filtroCruzamento, p.filtroSala, p.joinExtra, p.condicaoExtra, p.S, p.E, &QueryAux, j,
                                  &select);
    umaVez(QStringLiteral("PartosPrevistosRel"), QStringLiteral("PP"),
           QStringLiteral("nuPartosPrevistos, nuParidasDasCobertas, nuPartosPrevistosAjust"), select);
    juncoes << j;
    RetornaIndicesOcorrencia(QueryAux, QStringLiteral("O"), p.camposGrupo, p.joinGrupo, p.campoEmpresa, p.chaveEmpresa, p.selectGrupo,
                             p.groupByGrupo, p.filtroEvento, p.filtroCruzamento, p.joinExtra, p.condicaoExtra, p.S, p.E, j);
    juncoes << j;
    // by farm, each farm keeps its own stock and feed also when every farm is shown
    const bool porGranja = Agrupamento == 20;
    {
        QStringList estoque;
        if (porGranja)
            RetornaIndicesEstoqueMedioPorGranja(estoque, p.S, DataInicial, DataFinal, p.E);
        else
            RetornaIndicesEstoqueMedio(estoque, p.S, DataInicial, DataFinal, p.E, p.campoEmpresa, p.chaveEmpresa,
                                       p.estoquePorGrupo ? p.selectGrupo : QString(), p.estoquePorGrupo ? p.groupByGrupo : QString(),
                                       p.estoquePorGrupo ? p.joinExtra : QString(), p.condicaoExtra);
        // The group condition is added when the stock was split by group or by farm. Otherwise the
        // farm key alone joins it, and each group of the farm reads the same average. The closing
        // parenthesis outside the condition is the one counted by the final SELECT.
        juncoes << QStringLiteral(" LEFT JOIN (") + estoque.join(QLatin1Char('\n')) + QStringLiteral(") AS EstM ON emp.cdEmpresa = EstM.cdEmpresa") +
                       (p.estoquePorGrupo || porGranja ? SubstituiMarcadores(p.joinGrupo, QStringLiteral("EstM")) : QString()) + QLatin1Char(')');
    }
    {
        // These names are the target columns of the INSERT and must keep the order in which
        // SelectConsumoRacaoFases returns its figures.
        const QString colunas = QStringLiteral("ConsumoTotalRacao, ConsumoRacaoPlantelReprodutivo, ConsumoRacaoReproducao, "
                                               "ConsumoRacaoFemeasMaternidade, ConsumoRacaoLeitoesMaternidade");
        // (by farm, always grouped, each farm its own)
        const QString campos = porGranja ? SubstituiMarcadorChave(p.campoEmpresa, QStringLiteral("L")) + QStringLiteral(", L.cdEmpresa AS cdGrupo")
                                         : p.campoEmpresa;
        const QString chave = porGranja ? SubstituiMarcadorChave(p.chaveEmpresa, QStringLiteral("L")) + QStringLiteral(", L.cdEmpresa")
                                        : p.chaveEmpresa;
        if (!agrupado) j = s().RetornaConsumoRacaoFases(campos, chave, p.S, p.E);
        // Feed is split by farm but by no other grouping: in a monthly result each month shows the
        // feed of the whole period, joined by farm key alone. Only the grouping by farm passes a
        // group here, which matches the extra cdGrupo in `campos`.
        umaVez(QStringLiteral("ConsumoRacaoRel"), QStringLiteral("Rac"), colunas, s().SelectConsumoRacaoFases(campos, chave, p.S, p.E), porGranja);
        juncoes << j;
    }
    RetornaIndicesMortesMaternidade(QStringLiteral("MV"), p.joinGrupo, p.campoEmpresa, p.chaveEmpresa, p.selectGrupoDerivado, p.groupByGrupoDerivado,
                                    p.filtroEvento, p.filtroCruzamento, p.filtroSala, p.joinExtra, p.condicaoExtra, p.S, p.E, j, &select);
    umaVez(QStringLiteral("MortesMaternidadeRel"), QStringLiteral("MV"), QStringLiteral("nuMortesMaternidade"), select);
    juncoes << j;
    RetornaIndicesVendaLeitoes(QStringLiteral("MV2"), p.joinGrupo, p.campoEmpresa, p.chaveEmpresa, p.selectGrupo, p.groupByGrupo,
                               p.filtroEvento, p.filtroCruzamento, p.joinExtra, p.condicaoExtra, p.S, p.E, j, &select);
    // The piglet weight has no group column, so it is stored and joined by farm, and in a grouped
    // result the rows of a farm repeat the same weight.
    umaVez(QStringLiteral("VendaLeitoesRel"), QStringLiteral("MV2"), QStringLiteral("PesoVendasLeitoes"), select, false);
    juncoes << j;
    RetornaIndicesDesmamadosPeriodo(QStringLiteral("DP"), j, p.joinGrupo, p.S, p.E, p.condicaoExtra, p.filtroEvento, p.filtroCruzamento,
                                    p.filtroSala, p.joinExtra, p.campoEmpresa, p.selectGrupoDerivado, p.chaveEmpresa, p.groupByGrupoDerivado,
                                    &select);
    umaVez(QStringLiteral("DesmamadosPeriodoRel"), QStringLiteral("DP"), QStringLiteral("nuDesmamadosPeriodo"), select);
    juncoes << j;
    if (upl) {
        RetornaIndicesLeitoesProduzidos(QStringLiteral("LP"), p.joinGrupo, p.campoEmpresa, p.chaveEmpresa, p.selectGrupo, p.groupByGrupo,
                                        p.filtroEvento, p.filtroCruzamento, p.joinExtra, p.condicaoExtra, p.S, p.E, j);
        juncoes << j;
    }
    // Insemination or natural mating gives no key for a sow. The four group pieces are emptied
    // together, because a cdGrupo in the column list without its expression in the SELECT would
    // not match, and the block is then joined by farm alone.
    const bool dnpPorGrupo = Agrupamento != 3;
    RetornaIndicesDNP(QueryAux, QStringLiteral("O1"), dnpPorGrupo ? p.camposGrupo : QString(), dnpPorGrupo ? p.joinGrupo : QString(),
                      p.campoEmpresa, p.chaveEmpresa, dnpPorGrupo ? p.selectGrupoMatriz : QString(),
                      dnpPorGrupo ? p.groupByGrupoMatriz : QString(), p.filtroMatriz, p.joinExtra, p.condicaoExtra, p.S, p.E, j);
    juncoes << j;

    // ---- the inner columns ---------------------------------------------------------------------
    QStringList c;
    // The plain list of farms has no group columns; adding an empty item would leave two commas in
    // a row in the SELECT.
    if (!p.colunasGrupo.isEmpty()) c << p.colunasGrupo;
    // Averages are passed on as they are: NULL says that there is no stock to show, where a 0
    // would look like a measured value.
    for (const char* n : {"EstoqueMedioGestantes", "IntervaloEstoqueMedioGestantes", "EstoqueMedioLactantes", "IntervaloEstoqueMedioLactantes",
                          "EstoqueMedioMatrizesAno", "IntervaloEstMedMatrizesAno", "EstoqueMedioMatrizesPeriodo", "IntervaloEstMedMatrizesPeriodo"})
        c << col(QStringLiteral("EstM"), QString::fromLatin1(n));
    for (const char* n : {"ConsumoTotalRacao", "ConsumoRacaoPlantelReprodutivo", "ConsumoRacaoReproducao", "ConsumoRacaoFemeasMaternidade",
                          "ConsumoRacaoLeitoesMaternidade"})
        c << col(QStringLiteral("Rac"), QString::fromLatin1(n));
    // Feed per female and day: the consumption over the average number of sows, then over the
    // days. 6200 kg for 100 sows in 31 days gives 6200 / 100 / 31 = 2 kg.
    c << RazaoProtegida(s(), QStringLiteral("Rac.ConsumoRacaoReproducao"), QStringLiteral("EstM.EstoqueMedioGestantes")) + QStringLiteral(" / ") +
             p.diasPeriodo + QStringLiteral(" AS RacaoReproducaoFemeaDia");
    c << RazaoProtegida(s(), QStringLiteral("Rac.ConsumoRacaoFemeasMaternidade"), QStringLiteral("EstM.EstoqueMedioLactantes")) +
             QStringLiteral(" / ") + p.diasPeriodo + QStringLiteral(" AS RacaoMaternidadeFemeaDia");
    if (vendas) {
        for (const char* n : {"nuVendasMarras", "PesoVendasMarras", "nuVendasMatrizes", "PesoVendasMatrizes", "nuVendasReprodutores",
                              "PesoVendasReprodutores"})
            c << col(QStringLiteral("V"), QString::fromLatin1(n));
        c << PercentualFrente(s(), QStringLiteral("RepAno.nuReposicoesPeriodo"), QStringLiteral("EstM.EstoqueMedioMatrizesPeriodo")) +
                 QStringLiteral(" AS TaxaReposicoesPeriodo");
        c << PercentualAtras(s(), QStringLiteral("RepAno.nuReposicoesAno"), QStringLiteral("EstM.EstoqueMedioMatrizesAno")) +
                 QStringLiteral(" AS TaxaReposicoesAno");
        // Deaths are set against sows and gilts together, while replacements and culls use the
        // sows alone. The rates for the period and for the year each take the stock of their own
        // window.
        c << PercentualFrente(s(), QStringLiteral("OcoAno.nuMortesMatrizesPeriodo"),
                              QStringLiteral("(EstM.EstoqueMedioMatrizesPeriodo + EstM.EstoqueMedioLeitoas)")) +
                 QStringLiteral(" AS TaxaMortesMatrizesPeriodo");
        c << PercentualFrente(s(), QStringLiteral("OcoAno.nuMortesMatrizesAno"),
                              QStringLiteral("(EstM.EstoqueMedioMatrizesAno + EstM.EstoqueMedioLeitoasAno)")) +
                 QStringLiteral(" AS TaxaMortesMatrizesAno");
        c << PercentualAtras(s(), QStringLiteral("OcoAno.nuDescartesMatrizesAno"), QStringLiteral("EstM.EstoqueMedioMatrizesAno")) +
                 QStringLiteral(" AS TaxaDescartesMatrizesAno");
        // NULL > 0 is not true, so a missing weight counts as 0. Without this a farm that sold no
        // boars would have NULL for the whole sum.
        const QString leitoes = QStringLiteral("IIF(MV2.PesoVendasLeitoes > 0, MV2.PesoVendasLeitoes, 0)");
        const QString rebanho = QStringLiteral("IIF(V.PesoVendasMarras > 0, V.PesoVendasMarras, 0) + IIF(V.PesoVendasMatrizes > 0, "
                                               "V.PesoVendasMatrizes, 0) + IIF(V.PesoVendasReprodutores > 0, V.PesoVendasReprodutores, 0) + ") +
                                leitoes;
        // For one integrator the weight sold means piglets only, and this is the figure that the
        // feed conversion of the outer SELECT divides by. The sum of the whole herd is given
        // beside it under a name of its own, the same for each integrator.
        c << (integradora("Quenda") ? leitoes : rebanho) + QStringLiteral(" AS PesoTotalAnimaisVendidos");
        c << rebanho + QStringLiteral(" AS PesoTotalAnimaisVendidosRebanho");
    }
    // coverings and losses: counts and rates 0 where a block has no row
    for (const char* n : {"nuCoberturas", "nuCoberturasIA", "nuCoberturasMN", "nuCoberturasCG", "nuCoberturas7Dias"})
        c << zero(col(QStringLiteral("C"), QString::fromLatin1(n)), QString::fromLatin1(n));
    // The rates within and above seven days have their own divisor, TotalCoberturasPara7Dias, and
    // not the number of coverings as the other shares do. The two must keep the same divisor to be
    // comparable.
    c << pct(QStringLiteral("C.nuCoberturas7Dias"), QStringLiteral("C.TotalCoberturasPara7Dias"), QStringLiteral("PercCoberturas7Dias"));
    c << zero(QStringLiteral("C.nuCoberturasAcima7Dias"), QStringLiteral("nuCoberturasAcima7Dias"));
    c << pct(QStringLiteral("C.nuCoberturasAcima7Dias"), QStringLiteral("C.TotalCoberturasPara7Dias"), QStringLiteral("PercCoberturasAcima7Dias"));
    c << zero(QStringLiteral("C.nuRecoberturas"), QStringLiteral("nuRecoberturas"));
    c << pct(QStringLiteral("C.nuRecoberturas"), QStringLiteral("C.nuCoberturas"), QStringLiteral("PercReCoberturas"));
    c << zero(QStringLiteral("C.nuPrimiparasCobertas"), QStringLiteral("nuPrimiparasCobertas"));
    c << pct(QStringLiteral("C.nuPrimiparasCobertas"), QStringLiteral("C.nuCoberturas"), QStringLiteral("PercPrimiparasCobertas"));
    // Ages and intervals stay NULL without data, as 0 days would be read as a real result.
    for (const char* n : {"IdadePrimeiraCobertura", "IDCEfetivo", "IDC", "IntervaloEntradaCobertura"})
        c << col(QStringLiteral("C"), QString::fromLatin1(n));
    for (const char* n : {"IA", "MN", "CG"})
        c << pct(QStringLiteral("C.nuCoberturas") + QString::fromLatin1(n), QStringLiteral("C.nuCoberturas"),
                 QStringLiteral("PercCoberturas") + QString::fromLatin1(n));
    c << QStringLiteral("C.nuMediaMontas") << zero(QStringLiteral("C.nuMultiplasMontas"), QStringLiteral("nuMultiplasMontas"));
    c << pct(QStringLiteral("C.nuMultiplasMontas"), QStringLiteral("C.nuCoberturas"), QStringLiteral("PercMultiplasMontas"));
    // A pattern with a place for the column name. Each loss is made 0 before its percentage of the
    // coverings is taken, so a group with coverings and no loss shows 0 and not an empty value.
    const QString perda0 = s().GetSQLCoalesce(QStringLiteral("O.%1"), QStringLiteral("0"));
    for (const auto& [origem, nome] : {std::pair{"nuRepCio", "RepCio"}, std::pair{"nuAbortos", "Abortos"}, std::pair{"nuFalsaPrenhez", "FalsaPrenhez"},
                                       std::pair{"nuDescarte", "DescarteGest"}, std::pair{"nuMorte", "MorteGest"}}) {
        const QString o = perda0.arg(QString::fromLatin1(origem));
        // The column takes the second name of the pair: nuDescarte of the block is given out as
        // nuDescarteGest and its rate as PercDescarteGest. Readers of the result depend on these
        // names.
        c << o + QStringLiteral(" AS nu") + QString::fromLatin1(nome);
        c << pct(o, QStringLiteral("C.nuCoberturas"), QStringLiteral("Perc") + QString::fromLatin1(nome));
    }
    c << zero(QStringLiteral("O.nuTotalPerdasReprod"), QStringLiteral("nuTotalPerdasReprod"));

    if (ContextoGranja.flPesoMatriz == QLatin1String("S")) {
        // The changes are relative to the earlier weight. A sow of 200 kg at covering and 230 kg
        // at farrowing gives 30 / 200 = 15 %, in PercGanhoPesoMatrizDesmame in spite of that
        // name's ending; 207 kg at weaning then gives -23 / 230 = -10 %, so a loss is negative.
        c << s().TextoTraduzido(QStringLiteral("Peso da matriz (kg)")) + QStringLiteral(" AS nmCampoPesoMatriz")
          << s().TextoTraduzido(QStringLiteral("% Variação de Peso (cob-parto)")) + QStringLiteral(" AS nmCampoPercGanhoPesoMatriz")
          << s().TextoTraduzido(QStringLiteral("% Variação de Peso (parto-desm)")) + QStringLiteral(" AS nmCampoPercPerdaPesoMatriz")
          << QStringLiteral("C.PesoMatrizCobertura") << QStringLiteral("P.PesoMatrizParto") << QStringLiteral("D.PesoMatrizDesmame")
          << PercentualFrente(s(), QStringLiteral("(P.PesoMatrizParto - C.PesoMatrizCobertura)"), QStringLiteral("C.PesoMatrizCobertura")) +
                 QStringLiteral(" AS PercGanhoPesoMatrizDesmame")
          << PercentualFrente(s(), QStringLiteral("(D.PesoMatrizDesmame - P.PesoMatrizParto)"), QStringLiteral("P.PesoMatrizParto")) +
                 QStringLiteral(" AS PercPerdaPesoMatrizDesmame");
    } else {
        // The same column names are returned as NULL, so a reader finds the fields whether or not
        // the farm records the weight.
        for (const char* n : {"nmCampoPesoMatriz", "nmCampoPercGanhoPesoMatriz", "nmCampoPercPerdaPesoMatriz", "PesoMatrizCobertura",
                              "PesoMatrizParto", "PesoMatrizDesmame", "PercGanhoPesoMatrizDesmame", "PercPerdaPesoMatrizDesmame"})
            c << QStringLiteral("NULL AS ") + QString::fromLatin1(n);
    }
    // Firebird names have at most 31 characters: the covering's back fat keeps its block's name
    if (ContextoGranja.flEspessuraToucinhoMatriz == QLatin1String("S")) {
        c << s().TextoTraduzido(QStringLiteral("Esp. toucinho matriz (mm)")) + QStringLiteral(" AS nmCampoEspToucinhoMatriz")
          << QStringLiteral("C.EspToucinhoMatrizCobertura") << QStringLiteral("P.EspessuraToucinhoMatrizParto")
          << QStringLiteral("D.EspessuraToucinhoMatrizDesmame");
    } else {
        for (const char* n : {"nmCampoEspToucinhoMatriz", "EspToucinhoMatrizCobertura", "EspessuraToucinhoMatrizParto",
                              "EspessuraToucinhoMatrizDesmame"})
            c << QStringLiteral("NULL AS ") + QString::fromLatin1(n);
    }
    c << zero(QStringLiteral("P.nuPartos"), QStringLiteral("nuPartos"));
    for (const char* n : {"nuPartosPrevistos", "nuParidasDasCobertas", "nuPartosPrevistosAjust"})
        c << zero(col(QStringLiteral("PP"), QString::fromLatin1(n)), QString::fromLatin1(n));
    // Both rates count the farrowings that came from the expected ones and differ in the divisor.
    // With 90 farrowings, 100 expected and 95 after adjustment, they are 90 % and about 94.7 %.
    c << pct(QStringLiteral("PP.nuParidasDasCobertas"), QStringLiteral("PP.nuPartosPrevistos"), QStringLiteral("TaxaParicao"));
    c << pct(QStringLiteral("PP.nuParidasDasCobertas"), QStringLiteral("PP.nuPartosPrevistosAjust"), QStringLiteral("TaxaParicaoAjustada"));
    // Unlike the weights, the figures by sex are left out altogether outside system 12, so a
    // reader must not expect these fields there.
    if (multiplicadora)
        for (const char* n : {"nmCampoSexoFemea", "nmCampoSexoMacho", "nuFemeas", "nuMachos", "PercFemeas", "PercMachos", "MediaFemeas",
                              "MediaMachos"})
            c << col(QStringLiteral("P"), QString::fromLatin1(n));
    c << QStringLiteral("P.CicloMedioPartos") << QStringLiteral("P.PeriodoMedioGestacao") << QStringLiteral("P.MediaIntervaloEntrePartos")
      << QStringLiteral("P.MediaDuracaoAux AS MediaDuracao");
    c << zero(QStringLiteral("P.nuPartosPrematuros"), QStringLiteral("nuPartosPrematuros"));
    c << pct(QStringLiteral("P.nuPartosPrematuros"), QStringLiteral("P.nuPartos"), QStringLiteral("PercPartosPrematuros"));
    for (const char* n : {"nuTotalVivos", "nuTotalNatimortos", "nuTotalMumificados", "nuTotalMortosAoNascer", "nuTotalNascidos"})
        c << zero(col(QStringLiteral("P"), QString::fromLatin1(n)), QString::fromLatin1(n));
    for (const char* n : {"MediaVivos", "MediaNatimortos", "MediaMumificados", "MediaMortosAoNascer", "MediaTotalNascidos", "PercVivos",
                          "PercNatimortos", "PercMumificados", "PercMortosAoNascer", "PercTotalNascidos", "PesoTotalNascimento",
                          "PesoMedioNascimento", "nmCampoEspecificoPartoTotal", "nmCampoEspecificoPartoPerc", "nmCampoEspecificoPartoMedia",
                          "CampoEspecificoPartoTotal", "CampoEspecificoPartoPerc", "CampoEspecificoPartoMedia"})
        c << col(QStringLiteral("P"), QString::fromLatin1(n));
    for (const char* n : {"nuDesmamesNulos", "nuDesmamesMaesDeLeite", "nuDesmamesComuns", "nuTotalDesmames"})
        c << zero(col(QStringLiteral("D"), QString::fromLatin1(n)), QString::fromLatin1(n));
    c << QStringLiteral("D.PercDesmamesMaesDeLeite") << QStringLiteral("D.PercTotalDesmames") << QStringLiteral("D.CicloMedioDesmames");
    c << zero(QStringLiteral("D.nuLeitoesADesmamar"), QStringLiteral("nuLeitoesADesmamar"))
      << zero(QStringLiteral("D.nuTotalDesmamados"), QStringLiteral("nuTotalDesmamados"));
    c << QStringLiteral("D.MediaDesmamados") << QStringLiteral("D.PercDesmamados")
      << zero(QStringLiteral("D.nuMortesRelDesmames"), QStringLiteral("nuMortesRelDesmames"))
      << QStringLiteral("D.MediaMortesRelDesmames")
      << zero(QStringLiteral("D.PercMortesRelDesmames"), QStringLiteral("PercMortesRelDesmames"));
    c << zero(QStringLiteral("MV.nuMortesMaternidade"), QStringLiteral("nuMortesMaternidade"))
      << zero(QStringLiteral("DP.nuDesmamadosPeriodo"), QStringLiteral("nuDesmamadosPeriodo"));
    // Deaths of the period over piglets born alive in the same period: 30 of 400 is 7.50. The
    // count is made a float first so that the division keeps its decimals. Without live births the
    // result is NULL, not 0.
    c << QStringLiteral("IIF(P.nuTotalVivos > 0, ") +
             s().GetSQLFormatFloat(s().GetSQLFloat(QStringLiteral("MV.nuMortesMaternidade")) + QStringLiteral(" / P.nuTotalVivos * 100"),
                                   QStringLiteral("#,0.00")) +
             QStringLiteral(", NULL) AS PercMortesMaternidadePeriodo");
    c << QStringLiteral("D.IdadeMediaDesmame") << s().GetSQLCoalesce(QStringLiteral("D.nuAcertoEstoque"), QStringLiteral("0")) + QStringLiteral(" AS nuAcertoEstoque");
    for (const char* n : {"PesoTotalDesmamados", "PesoMedioDesmame", "DiasLactacaoMatriz", "PesoTotalNascRelDesmames", "PesoMedioNascRelDesmames"})
        c << col(QStringLiteral("D"), QString::fromLatin1(n));
    // Daily gain from birth to weaning: from 1.4 kg to 6.2 kg in 24 days it is 4.8 / 24 = 0.2 kg.
    // An age that is missing or 0 is replaced by 1, which keeps the division valid.
    c << QStringLiteral("(D.PesoMedioDesmame - D.PesoMedioNascRelDesmames) / IIF(D.IdadeMediaDesmame > 0, D.IdadeMediaDesmame, 1) AS GPD");

    // the weight at the target weaning age, from the weaning weight and the farm's daily gains
    const QString N = QString::number(ContextoGranja.DiasLactacao_R);
    // The age is put into the translated text before it is quoted as a literal; with 21 the label
    // reads "Peso aos 21 dias (kg)" in the untranslated form.
    c << s().getFormatedString(TraduzSemAtalho(QStringLiteral("Peso aos %p dias")).replace(QStringLiteral("%p"), N) + QStringLiteral(" (") +
                                TraduzSemAtalho(QStringLiteral("kg")) + QLatin1Char(')')) +
             QStringLiteral(" AS nmCampoPesoAosXDias");
    c << N + QStringLiteral(" AS IdadeMeta");
    {
        const QString A = QStringLiteral("D.IdadeMediaDesmame"), I = s().GetSQLInt(A);
        // The growth table is the one of the farm in use, not that of the row's farm.
        const QString tabela = QStringLiteral(" FROM emrTabelaCrescimentoPorDia T WHERE T.cdEmpresa = ") +
                               QString::number(vdAplicacao.GetEmpresa().toInt());
        // The gain still to come for piglets weaned early. With an average age of 20.4 and a
        // target of 23, day 21 counts for 20 - 20.4 + 1 = 0.6 of its gain, and days 22 and 23
        // count in full.
        const QString ganhoAte = QStringLiteral("(SELECT SUM(IIF(T.Dias = ") + I + QStringLiteral(" + 1, T.GPD * (") + I + QStringLiteral(" - ") + A +
                                 QStringLiteral(" + 1), T.GPD))") + tabela + QStringLiteral(" AND T.Dias > ") + I + QStringLiteral(" AND T.Dias <= ") + N +
                                 QLatin1Char(')');
        // The gain to take back for piglets weaned late. With an average age of 23.4 and a target
        // of 21, days 22 and 23 count in full and day 24 for 0.4. At exactly the target age the
        // only day read is weighted by 0, so the weight stays unchanged.
        const QString ganhoAlem = QStringLiteral("(SELECT SUM(IIF(T.Dias = ") + I + QStringLiteral(" + 1, T.GPD * ABS(") + A + QStringLiteral(" - ") + I +
                                  QStringLiteral("), T.GPD))") + tabela + QStringLiteral(" AND T.Dias > ") + N + QStringLiteral(" AND T.Dias <= ") + I +
                                  QStringLiteral(" + 1)");
        // When the growth table has no rows for those days the correction is 0 and the weaning
        // weight is shown as it is. Without a weaning age neither comparison is true and the
        // result is 0.
        c << QStringLiteral("IIF(") + A + QStringLiteral(" < ") + N + QStringLiteral(", D.PesoMedioDesmame + ") +
                 s().GetSQLCoalesce(ganhoAte, QStringLiteral("0")) + QStringLiteral(", IIF(") + A + QStringLiteral(" >= ") + N +
                 QStringLiteral(", D.PesoMedioDesmame - ") + s().GetSQLCoalesce(ganhoAlem, QStringLiteral("0")) + QStringLiteral(", 0)) AS PesoAosXDias");
    }
    {
        QStringList derivados;
        // The stock-based form is used by one integrator, and only in the general result and in
        // the groupings by week, month, quarter, semester and year.
        const bool porEstoque = integradora("Pollenta") && (Agrupamento == 0 || (Agrupamento >= 10 && Agrupamento <= 14));
        RetornaIndicesDerivados(derivados, porEstoque, RacasDaLista);
        // The lines are joined by blanks and enter the list as one item, so the commas between the
        // derived columns must already be in the lines themselves.
        c << derivados.join(QLatin1Char(' '));
    }
    if (upl) {
        // Only the labels and the raw numbers are given here. The figures per sow and year need
        // other columns of this same SELECT, so the outer one works them out when sales are
        // included.
        c << s().TextoTraduzido(QStringLiteral("Produzidos/fêmea/ano (total)")) + QStringLiteral(" AS nmCampoProduzidosFemeaAno")
          << s().TextoTraduzido(QStringLiteral("Entregues/fêmea/ano (normal)")) + QStringLiteral(" AS nmCampoEntreguesFemeaAno")
          << QStringLiteral("LP.nuProduzidos AS UPLnuProduzidos") << QStringLiteral("LP.nuEntregues AS UPLnuEntregues");
    } else {
        c << QStringLiteral("NULL AS nmCampoProduzidosFemeaAno") << QStringLiteral("NULL AS ProduzidosFemeaAno")
          << QStringLiteral("NULL AS nmCampoEntreguesFemeaAno") << QStringLiteral("NULL AS EntreguesFemeaAno");
    }

    // ---- the outer select ----------------------------------------------------------------------
    QString externo = QStringLiteral(" SELECT tbl1.*");
    // The outer SELECT can use the names of the inner columns, which is why these figures stand
    // here. A rate of 5 % in 31 days is projected to 5 * 365 / 31, about 58.9 % a year. When no
    // weight was sold the feed conversion divides by 1 and shows the feed itself.
    if (vendas) {
        externo += QStringLiteral(", TaxaReposicoesPeriodo * 365 / ") + p.diasPeriodo + QStringLiteral(" AS TaxaReposicoesAnoProj, TaxaMortesMatrizesPeriodo * 365 / ") +
                   p.diasPeriodo + QStringLiteral(" AS TaxaMortesMatrizesAnoProj, ConsumoTotalRacao / IIF(PesoTotalAnimaisVendidos > 0, "
                                                  "PesoTotalAnimaisVendidos, 1) AS ConversaoAlimentarRebanho");
        // Scales the weaned piglets per sow and year by the share produced or delivered: 950 of
        // 1000 weaned at 28 per sow gives 0.95 * 28 = 26.6. Without weaned piglets the result is
        // 0.
        if (upl)
            for (const char* n : {"Produzidos", "Entregues"})
                externo += QStringLiteral(", IIF(nuTotalDesmamados > 0, (") + s().GetSQLFloat(QStringLiteral("UPLnu") + QString::fromLatin1(n)) +
                           QStringLiteral(" / nuTotalDesmamados) * DesmamadosFemeaAno, 0) AS ") + QString::fromLatin1(n) + QStringLiteral("FemeaAno");
    }
    Query.Close();
    Query.SQL().clear();
    // The opening parentheses come first, one for each join, so that the joins nest from left to
    // right around the list of groups. The farm condition at the end applies to emp, and it is the
    // one that limits the rows when the bare farm table is the source.
    Query.SQL() << externo << QStringLiteral(" FROM (SELECT ") + c.join(QStringLiteral(",\n"))
                << QStringLiteral(" FROM ") + QString(juncoes.size(), QLatin1Char('(')) + p.fonteGrupos + QStringLiteral(" AS emp ")
                << juncoes << QStringLiteral(" WHERE emp.") + FiltroEmpresa() << QStringLiteral(") AS tbl1");
    // read before the commit: the driver's own tables keep their rows only for the transaction
    Query.Open();
    transacao.Commit();
}
