/*
 * Tells which production phases a farm has and which one comes before or after another. Functions
 * without a connection take the "S" flags and flSPS from ContextoGranja, so the farm has to be
 * loaded there first; those with a connection read the flags from emrEmpresa. A few rules also
 * depend on the system code in vdAplicacao. The next phase is worked out separately for the loaded
 * farm and for a named farm, with different rules, so a change in one does not reach the other.
 */
#include "core/herd/Fases.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/GranjaRebanho.h"
#include "core/text/Traduz.h"

#include <array>

namespace {
bool S(const QString& flag) { return flag == QLatin1String("S"); }
const TGlobaisGranja& g() { return ContextoGranja; }
// An empty flSPS gives a null character, which equals none of the letters tested here and avoids
// reading position 0 of an empty string.
QChar sps() { return g().flSPS.isEmpty() ? QChar() : g().flSPS.at(0); }
bool sistema(const char* codigo) { return vdAplicacao.GetSistema() == QLatin1String(codigo); }
}  // namespace

TFlagsFases LeFlagsFases(TvdConnection& conexao, int cdEmpresa) {
    TvdQuery q(&conexao);
    q.SQL() << QStringLiteral("SELECT flReproducao, flMaternidade, flPreCreche, flCreche, flRecria, flTerminacao")
            << QStringLiteral("FROM emrEmpresa WHERE cdEmpresa=") + QString::number(cdEmpresa);
    q.Open();
    TFlagsFases f;
    // Without a row every flag stays empty, which S() reads as a phase the farm does not have.
    if (q.IsEmpty()) return f;
    // S() compares exactly, so blanks padding the column have to be trimmed off first.
    auto le = [&q](const char* c) { return q.FieldByName(QLatin1String(c)).AsString().trimmed(); };
    f.flReproducao = le("flReproducao");
    f.flMaternidade = le("flMaternidade");
    f.flPreCreche = le("flPreCreche");
    f.flCreche = le("flCreche");
    f.flRecria = le("flRecria");
    f.flTerminacao = le("flTerminacao");
    return f;
}

int RetornaUltimaFaseLote() { return g().UltimaFaseLote(); }

int ContaFasesLote() {
    // Adds one for each enabled phase from 3 to 6; breeding, maternity and code 7 are not counted.
    return int(S(g().flPreCreche)) + int(S(g().flCreche)) + int(S(g().flRecria)) + int(S(g().flTerminacao));
}

int RetornaProximaFase(int fase) {
    const bool pc = S(g().flPreCreche), c = S(g().flCreche), rc = S(g().flRecria), t = S(g().flTerminacao);
    int proxima = 0;
    switch (fase) {
    case 1: proxima = 2; break;
    case 2:
        // Maternity leads nowhere else: a farm without nursery ends there, with no fallback.
        if (pc) return 3;
        if (c) return 4;
        return 0;
    // Phases the farm lacks are skipped: from 3 with only flTerminacao set the answer is 6.
    case 3: proxima = c ? 4 : rc ? 5 : t ? 6 : 0; break;
    case 4: proxima = rc ? 5 : t ? 6 : 0; break;
    case 5: proxima = t ? 6 : 0; break;
    case 6: proxima = sistema("12") ? 8 : 0; break;
    default: break;
    }
    if (proxima != 0) return proxima;
    // Reached when no later phase was found, and also for codes outside 1 to 6, such as 0. Phase 2
    // has returned already, so it does not get this fallback to 7.
    const QChar s = sps();
    return (s == QLatin1Char('D') || s == QLatin1Char('H') || s == QLatin1Char('U')) ? 7 : 0;
}

int RetornaProximaFaseEmpresa(TvdConnection& conexao, int cdEmpresa, int fase) {
    TvdQuery q(&conexao);
    q.SQL() << QStringLiteral("SELECT * FROM emrEmpresa WHERE cdEmpresa=") + QString::number(cdEmpresa);
    q.Open();
    // Tests for a row first, so no field is read when the farm does not exist; each flag then
    // counts as off.
    auto flag = [&q](const char* c) { return !q.IsEmpty() && S(q.FieldByName(QLatin1String(c)).AsString().trimmed()); };
    // Codes 7 and 9 lie outside the numeric order, so they restart the search at the first lot
    // phase.
    if (fase == 7 || fase == 9) fase = 0;
    // The tests run in ascending order and the first enabled phase after the given one wins: from
    // 4 with flRecria off and flTerminacao on, the result is 6. Maternity is not considered, so
    // phase 1 gives 3 or later here, where RetornaProximaFase gives 2.
    if (fase <= 2 && flag("flPreCreche")) return 3;
    if (fase <= 3 && flag("flCreche")) return 4;
    if (fase <= 4 && flag("flRecria")) return 5;
    if (fase <= 5 && flag("flTerminacao")) return 6;
    // Finishing leads to 8, except in system "10", where it stays at 6.
    if (fase == 6 && flag("flTerminacao")) return sistema("10") ? 6 : 8;
    const QString s = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("flSPS")).AsString().trimmed();
    return (s.startsWith(QLatin1Char('D')) || s.startsWith(QLatin1Char('U'))) ? 7 : 0;
}

int RetornaFaseAnterior(int fase) {
    switch (fase) {
    // 99 marks that nothing comes before the herd; 0 could not, being a phase code itself.
    case 0: return 99;
    case 1: return 0;
    case 2: return 1;
    case 3: return 2;
    case 4: return S(g().flPreCreche) ? 3 : S(g().flReproducao) ? 2 : 0;
    // Falls back through the earlier cases until an enabled phase turns up: from 6 with flRecria
    // and flCreche off and flPreCreche on, the calls go 6, 5, 4 and return 3.
    case 5: return S(g().flCreche) ? 4 : RetornaFaseAnterior(4);
    case 6: return S(g().flRecria) ? 5 : RetornaFaseAnterior(5);
    default: return 0;
    }
}

int RetornaFaseInicialLote() {
    // flSPS 'D' is tested before the nursery flags, so such a farm starts at maternity even with a
    // pre-nursery.
    if (sps() == QLatin1Char('D')) return 2;
    return S(g().flPreCreche) ? 3 : 4;
}

QString RetornaCampoFase(int fase) {
    // Codes without a flag of their own share one: 0 with 1, 7 with 4, and 9 with 6.
    switch (fase) {
    case 0:
    case 1: return QStringLiteral("flReproducao");
    case 2: return QStringLiteral("flMaternidade");
    case 3: return QStringLiteral("flPreCreche");
    case 4:
    case 7: return QStringLiteral("flCreche");
    case 5: return QStringLiteral("flRecria");
    case 6:
    case 9: return QStringLiteral("flTerminacao");
    case 8: return QStringLiteral("flAvaliacao");
    default: return {};
    }
}

QString RetornaNomeFase(int codigo, bool traduzir, TFaseForaDaTabela fora) {
    static const char* const kFases[] = {"Plantel Reprodutivo", "Reprodução", "Maternidade", "Pré-Creche", "Creche",
                                         "Recria",              "Terminação", "Creche",      "Avaliação"};
    QString nome;
    // The range check guards the array index. Negative codes go on to the `fora` choice, like
    // those above 9.
    if (codigo >= 0 && codigo <= 8) nome = QString::fromUtf8(kFases[codigo]);
    else if (codigo == 9) nome = ContextoGranja.TermoHospital();
    else if (fora == TFaseForaDaTabela::Creche) nome = QStringLiteral("Creche");
    else return {};
    return traduzir ? Traduz(nome, nome) : nome;
}

int RetornaCodigoFase(const QString& nome) {
    // The position in the list is the phase code, so the order must not change. The words differ
    // from those of RetornaNomeFase: code 1 is "GESTAÇÃO" here and "Reprodução" there.
    static const std::array<const char*, 7> nomes = {"PLANTEL REPRODUTIVO", "GESTAÇÃO", "MATERNIDADE", "PRÉ-CRECHE",
                                                     "CRECHE", "RECRIA", "TERMINAÇÃO"};
    const QString alvo = nome.toUpper();
    for (int i = 0; i < int(nomes.size()); ++i)
        if (Traduz(QString::fromUtf8(nomes[i])).toUpper() == alvo) return i;
    // The same value as for the first name, so a caller cannot tell an unknown name from the
    // breeding herd.
    return 0;
}

QString RetornaListaFases() {
    QString lista, separador;
    // The separator is empty until the first part is in, so the list does not start with a comma.
    auto junta = [&](const char* parte) {
        lista += separador + QLatin1String(parte);
        separador = QStringLiteral(",");
    };
    if (S(g().flReproducao)) junta("0,1,2");
    if (S(g().flPreCreche)) junta("3");
    if (S(g().flCreche)) {
        junta("4");
        // Code 7 is listed only on a farm with a nursery whose flSPS is 'U', straight after 4.
        if (sps() == QLatin1Char('U')) junta("7");
    }
    if (S(g().flRecria)) junta("5");
    if (S(g().flTerminacao)) junta("6");
    if (sistema("12")) junta("8");
    if (sistema("21")) junta("0");
    return lista;
}

QString RetornaFasesEmpresa(const TFlagsFases& e, const TFlagsFases& r) {
    QString lista;
    // flSPS 'I' leaves gestation, code 1, out of the result.
    if (S(e.flReproducao) && S(r.flReproducao)) lista += sps() == QLatin1Char('I') ? QStringLiteral("0,") : QStringLiteral("0,1,");
    if (S(e.flMaternidade) && S(r.flMaternidade)) lista += QStringLiteral("2,");
    if (S(e.flPreCreche) && S(r.flPreCreche)) lista += QStringLiteral("3,");
    if (S(e.flCreche) && S(r.flCreche)) lista += QStringLiteral("4,");
    if (S(e.flRecria) && S(r.flRecria)) lista += QStringLiteral("5,");
    if (S(e.flTerminacao) && S(r.flTerminacao)) lista += QStringLiteral("6,");
    // Code 7 has no flag in either row; it is taken from the list of the farm loaded in
    // ContextoGranja.
    if (RetornaListaFases().split(QLatin1Char(',')).contains(QStringLiteral("7"))) lista += QStringLiteral("7,");
    // Removes the trailing comma; on an empty list it does nothing.
    lista.chop(1);
    return lista.isEmpty() ? QStringLiteral("-1") : lista;
}

QString RetornaFasesEmpresa(TvdConnection& conexao, const TFlagsFases& escolhida, int cdEmpresa) {
    return RetornaFasesEmpresa(escolhida, LeFlagsFases(conexao, cdEmpresa));
}

unsigned RetornaFasesGranja(const TFlagsFases& m) {
    unsigned bits = 0;
    // Bits follow this order, not the phase codes: flMaternidade is bit 1 and flTerminacao bit 5,
    // so a farm with just these two gives 2 + 32 = 34.
    const std::array<QString, 6> ordem = {m.flReproducao, m.flMaternidade, m.flPreCreche,
                                          m.flCreche,     m.flRecria,      m.flTerminacao};
    for (int i = 0; i < 6; ++i)
        if (S(ordem[i])) bits |= 1u << i;
    return bits;
}

QString SQLFasesTodasGranjas() {
    // MAX compares text, so this relies on the other flag values sorting before "S", as "N" and
    // empty do.
    return QStringLiteral("SELECT MAX(flReproducao) AS flRep, MAX(flMaternidade) AS flMat, MAX(flPreCreche) AS flPre,\n"
                          "MAX(flCreche) AS flCre, MAX(flRecria) AS flRec, MAX(flTerminacao) AS flTer\n"
                          "FROM emrEmpresa WHERE cdEmpresa > 0");
}

unsigned RetornaFasesGranja(TvdConnection& conexao) {
    TvdQuery q(&conexao);
    q.SQL() << SQLFasesTodasGranjas();
    q.Open();
    TFlagsFases m;
    if (!q.IsEmpty()) {
        auto le = [&q](const char* c) { return q.FieldByName(QLatin1String(c)).AsString().trimmed(); };
        // Filled by position: the order must match the members of TFlagsFases.
        m = {le("flRep"), le("flMat"), le("flPre"), le("flCre"), le("flRec"), le("flTer")};
    }
    return RetornaFasesGranja(m);
}

bool LocalizacaoAL(const QString& l) {
    // Blanks and case are ignored here, unlike in S(), so " a " counts as "A".
    const QString t = l.trimmed().toUpper();
    return t == QLatin1String("A") || t == QLatin1String("L");
}
bool LocalizacaoAM(const QString& l) {
    const QString t = l.trimmed().toUpper();
    return t == QLatin1String("A") || t == QLatin1String("M");
}
bool TipoGranjaAL() { return LocalizacaoAL(g().flLocalizacao); }
bool TipoGranjaAM() { return LocalizacaoAM(g().flLocalizacao); }
