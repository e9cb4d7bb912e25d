/*
 * Turns a farm's flags into what a worksheet screen can show: the phase buttons, the worksheets of
 * a phase, the layout of each item and the columns on offer. CondicoesFormularios copies the
 * globals into one struct, and the functions that follow take that struct or plain values instead
 * of the globals. An item from CatalogoFormularios carries an id, which OpcoesItemFormulario turns
 * into a layout and a worksheet number. The Ajusta functions change the loaded worksheets in
 * place, so the list passed to them must already be filled. Only the remembered phase is kept
 * between calls.
 */
#include "reports/worksheets/CatalogoFormulariosManejo.h"

#include "core/app/GlobaisGranja.h"
#include "core/text/Traduz.h"
#include "reports/worksheets/fvdFormularioBase2002.h"

namespace {
// Both tests are exact, so an empty or unknown flag is neither S nor N. Phases are hidden by N
// while optional columns are shown by S, hence an unset flag shows its phase but offers no column.
bool S(const QString& f) { return f == QLatin1String("S"); }
bool N(const QString& f) { return f == QLatin1String("N"); }

// Hides the general button: a nursery farm without pre-nursery or a finishing farm without rearing
// shows the general worksheets under its last phase instead.
bool semGeral(const TCondicoesFormularios& c) {
    // CatalogoFormularios repeats these two conditions under ffCreche and ffTerminacao. Change
    // them together, or the general worksheets end up with no place at all or with two.
    return (c.flSPS == QLatin1String("H") && N(c.flPreCreche)) || (c.flSPS == QLatin1String("T") && N(c.flRecria));
}

// Worksheet numbers count from 1, so number 21 is index 20. A number outside the list is skipped,
// which lets the callers name worksheets that a shorter list does not hold.
void ofereca(QList<TFormulario>& fs, int numero, const QString& descricao, bool valor) {
    if (numero < 1 || numero > fs.size()) return;
    TfvdFormularioBase2002::SetVisivelInterface(fs[numero - 1], descricao, valor);
}

void frequencia(QList<TFormulario>& fs, int numero, const QString& descricao, int linhas) {
    if (numero < 1 || numero > fs.size()) return;
    // The loop does not stop at the first match, so columns sharing a description all get the
    // value; with no match the worksheet stays as it was.
    for (TCampoFormulario& c : fs[numero - 1].Campos)
        if (c.stDescricao == descricao) c.nuFrequenciaLinha = linhas;
}
}  // namespace

TCondicoesFormularios CondicoesFormularios(const TGlobaisGranja& g, const QString& idioma) {
    TCondicoesFormularios c;
    c.flSPS = g.flSPS;
    c.flReproducao = g.flReproducao;
    c.flMaternidade = g.flMaternidade;
    c.flPreCreche = g.flPreCreche;
    c.flCreche = g.flCreche;
    c.flRecria = g.flRecria;
    c.flTerminacao = g.flTerminacao;
    c.flHospital = g.flHospital;
    c.flControleMaternidade = g.Flag(QStringLiteral("flControleMaternidade"));
    c.flPesoMatriz = g.flPesoMatriz;
    c.flEspessuraToucinhoMatriz = g.flEspessuraToucinhoMatriz;
    c.flScoreCorporalMatriz = g.flScoreCorporalMatriz;
    c.flLeitoesBaixaViabilidade = g.flLeitoesBaixaViabilidade;
    c.flLocalizacao = g.flLocalizacao;
    c.flFuncHora = g.Flag(QStringLiteral("flFuncHora"));
    // The floor keeps a count of 0 from reaching the columns: 0 becomes 1, while 3 stays 3.
    // AjustaCamposGranjaFormularios writes this value into worksheet 1.
    c.flNuMontas = std::max(1, g.flNuMontas);
    const TTermoCategoria marra = g.Termo(1);
    c.termoMarra = marra.singular;
    // A term without a plural falls back to its singular, so termoMarras is empty only when both
    // forms are.
    c.termoMarras = marra.plural.isEmpty() ? marra.singular : marra.plural;
    c.termoMacho = g.TermoReprodutor();
    c.termoHospital = g.TermoHospital();
    c.idioma = idioma;
    return c;
}

QList<TBotaoFaseFormulario> BotoesFaseFormularios(const TCondicoesFormularios& c) {
    const bool reproducao = !N(c.flReproducao);
    // The order matters beyond display, because FaseInicialFormularios takes the first visible
    // entry. The first two buttons share one flag and appear or vanish together. The hospital
    // button is the strict one: it needs exactly U, where the other phases only need their flag
    // not to be N.
    return {
        {ffPlantel, QStringLiteral("btPrimeiro"), QStringLiteral("Plantel"), QStringLiteral("PLANTEL"), reproducao},
        {ffReproducao, QStringLiteral("btReproducao"), QStringLiteral("Reprodução"), QStringLiteral("REPRODUCAO"), reproducao},
        {ffMaternidade, QStringLiteral("btMaternidade"), QStringLiteral("Maternidade"), QStringLiteral("MATERNIDADE"), !N(c.flMaternidade)},
        {ffPreCreche, QStringLiteral("btPreCreche"), QStringLiteral("Pré-Creche"), QStringLiteral("PRE_CRECHE"), !N(c.flPreCreche)},
        {ffCreche, QStringLiteral("btCreche"), QStringLiteral("Creche"), QStringLiteral("CRECHE"), !N(c.flCreche)},
        {ffRecria, QStringLiteral("btRecria"), QStringLiteral("Recria"), QStringLiteral("RECRIA"), !N(c.flRecria)},
        {ffTerminacao, QStringLiteral("btTerminacao"), QStringLiteral("Terminação"), QStringLiteral("TERMINACAO"), !N(c.flTerminacao)},
        {ffGeral, QStringLiteral("btGeral"), QStringLiteral("Geral"), QStringLiteral("GERAL_UP"), !semGeral(c)},
        {ffHospital, QStringLiteral("btHospitalUnico"), c.termoHospital.toUpper(), QStringLiteral("HOSPITAL_UP"),
         c.flHospital == QLatin1String("U")},
    };
}

int MargemBarraFormularios(const TCondicoesFormularios& c) {
    // semGeral can hold only for H or T, so this early return never hides its margin of 100.
    if (c.flSPS == QLatin1String("C")) return 10;
    return semGeral(c) ? 100 : 0;
}

int FaseInicialFormularios(const TCondicoesFormularios& c, int lembrada) {
    const QList<TBotaoFaseFormulario> botoes = BotoesFaseFormularios(c);
    // Zero means nothing remembered, but it is also the tag of ffPlantel. A remembered ffPlantel
    // therefore skips this search and is found by the second loop, where it comes first if
    // visible. With 4 remembered and flCreche N, no entry matches and the first visible button
    // wins.
    if (lembrada != 0)
        for (const TBotaoFaseFormulario& b : botoes)
            if (b.tag == lembrada && b.visivel) return b.tag;
    for (const TBotaoFaseFormulario& b : botoes)
        if (b.visivel) return b.tag;
    return -1;
}

int& FaseLembradaFormularios() {
    // The caller gets a reference to this static and writes the new phase through it; 0 is the
    // starting value that FaseInicialFormularios reads as none.
    static int fase = 0;
    return fase;
}

QString LegendaPartoComMorte(const TCondicoesFormularios& c) {
    const QString segunda = S(c.flControleMaternidade) ? QStringLiteral("Formulário de morte e movimentação") : QStringLiteral("Formulário de morte");
    // The pieces are translated one by one, so each needs its own entry in the translations and
    // the joined text needs none.
    return Traduz(QStringLiteral("Formulário de parto")) + QStringLiteral(" + ") + Traduz(segunda);
}

// The result is an index in the numbering of TituloMorteMovimentacao: 1 selects worksheet 8, for
// deaths alone, and 2 selects worksheet 9, for deaths and movements.
int ComposicaoMorteMovimentacaoPadrao(const TCondicoesFormularios& c) { return S(c.flControleMaternidade) ? 2 : 1; }

// Ids are unique within a phase, which is what tells apart items that share a page: under
// ffPlantel the keys are TabSheet1#2, TabSheet1#6 and TabSheet1#3. An unknown phase gives an empty
// list.
QList<TItemCatalogoFormulario> CatalogoFormularios(int fase, const TCondicoesFormularios& c) {
    QList<TItemCatalogoFormulario> r;
    auto item = [&r](const QString& grupo, const QString& titulo, const char* pagina, int id) {
        r.append({grupo, titulo, QLatin1String(pagina), id});
    };
    // Kept as one lambda because the same items appear under ffGeral or, when that button is
    // hidden, under the farm's last phase.
    auto geral = [&] {
        const QString g = QStringLiteral("Geral");
        item(g, QStringLiteral("Consumo de Ração"), "tabConsumoRacao", 62);
        // These farms get id 5, the vaccine item also used under ffPlantel, which leads to
        // worksheet 27. Other farms get id 63, which leads to worksheet 11, and the general lot
        // form besides.
        if (c.flSPS == QLatin1String("D") || c.flSPS == QLatin1String("Q")) {
            item(g, QStringLiteral("Vacina/Medicamento"), "tabVacina", 5);
        } else {
            item(g, QStringLiteral("Vacina/Medicamento"), "tabVacina", 63);
            item(g, QStringLiteral("Formulário Geral do Lote"), "tabGeral", 64);
        }
    };
    switch (fase) {
    case ffPlantel: {
        const QString g = QStringLiteral("Plantel Reprodutivo");
        item(g, QStringLiteral("Cio de ") + c.termoMarra, "tabCioMarra", 1);
        item(g, QStringLiteral("Morte de Matriz/") + c.termoMacho, "TabSheet1", 2);
        item(g, QStringLiteral("Descarte Matriz/") + c.termoMacho, "TabSheet1", 6);
        item(g, QStringLiteral("Venda de Matriz/") + c.termoMacho, "TabSheet1", 3);
        item(g, QStringLiteral("Vacina/Medicamento"), "tabVacina", 5);
        if (c.idioma != QLatin1String("4")) item(g, QStringLiteral("Formulário da Matriz"), "tabMatriz", 7);
        break;
    }
    case ffReproducao:
        item(QStringLiteral("Reprodução"), QStringLiteral("Cobertura"), "tabCobertura", 11);
        item(QStringLiteral("Reprodução"), QStringLiteral("Perdas Reprodutivas"), "TabSheet1", 14);
        break;
    case ffMaternidade: {
        const QString g = QStringLiteral("Maternidade");
        item(g, QStringLiteral("Parto"), "tabParto", 21);
        item(g, S(c.flControleMaternidade) ? QStringLiteral("Morte e Movimentação") : QStringLiteral("Morte"), "tabMorteMovimentacao", 22);
        item(g, QStringLiteral("Desmame"), "tabDesmame", 23);
        item(g, QStringLiteral("Mãe de Leite"), "tabMaeLeite", 25);
        break;
    }
    case ffPreCreche:
        item(QStringLiteral("Pré-Creche"), QStringLiteral("Formulário do Lote"), "tabLote", 31);
        break;
    case ffCreche:
        item(QStringLiteral("Creche"), QStringLiteral("Formulário do Lote"), "tabLote", 41);
        // Stands in for the hidden general button; the condition is the first half of semGeral.
        if (c.flSPS == QLatin1String("H") && N(c.flPreCreche)) geral();
        break;
    case ffRecria:
        item(QStringLiteral("Recria"), QStringLiteral("Formulário do Lote"), "tabLote", 51);
        break;
    case ffTerminacao:
        item(QStringLiteral("Terminação"), QStringLiteral("Formulário do Lote"), "tabLote", 61);
        if (c.flSPS == QLatin1String("T") && N(c.flRecria)) geral();
        break;
    case ffGeral:
        geral();
        break;
    case ffHospital:
        item(QStringLiteral("Hospital"), QStringLiteral("Formulário do Lote"), "tabLote", 91);
        break;
    default:
        break;
    }
    return r;
}

// Indexes 0 and 2 share worksheet 9, and so does any value other than 1, including -1 for no
// selection.
int FormularioMorteMovimentacao(int indice) { return indice == 1 ? 8 : 9; }

QString TituloMorteMovimentacao(int indice) {
    switch (indice) {
    case 0: return QStringLiteral("Formulário de Movimentação");
    case 1: return QStringLiteral("Formulário de Morte");
    default: return QStringLiteral("Formulário de Morte e Movimentação");
    }
}

TOpcoesItemFormulario OpcoesItemFormulario(int id, int indiceGeral, int indiceMorteMov) {
    using L = TLayoutFormulario;
    // The cases are the ids given out by CatalogoFormularios. An item added there without a case
    // here gets the layout Nenhum and no columns. Several ids share the layout Esconde but keep
    // their own worksheet.
    switch (id) {
    case 1: return {L::CioMarra, 12};
    case 2: return {L::Esconde, 6};
    case 3: return {L::Esconde, 5};
    case 6: return {L::Esconde, 28};
    case 14: return {L::Esconde, 29};
    case 5: return {L::Vacina, 27};
    case 7: return {L::FormMatriz, 0};
    case 11: return {L::Cobertura, 1};
    case 21: return {L::Parto, 3};
    case 22: return {L::MorteMovimentacao, FormularioMorteMovimentacao(indiceMorteMov)};
    case 23: return {L::Desmame, 4};
    case 25: return {L::MaeDeLeite, 20};
    case 31: case 41: case 51: case 61: case 91: return {L::FormLote, 0};
    case 62: return {L::Racao, 10};
    case 63: return {L::Vacina, 11};
    // The five choices map to worksheets 22 to 26. Clamping keeps the number in that range: -1, no
    // selection, gives 22, and 7 gives 26.
    case 64: return {L::FormGeral, 22 + std::clamp(indiceGeral, 0, 4)};
    default: return {};
    }
}

void AjustaCamposGranjaFormularios(QList<TFormulario>& fs, const TCondicoesFormularios& c,
                                   const std::function<QString(const QString&)>& d) {
    const QString peso = d(QStringLiteral("Peso da Matriz")), toucinho = d(QStringLiteral("Toucinho")),
                  score = d(QStringLiteral("Score Corporal"));
    // Each name goes through d first, since the match is against the text held by the loaded
    // columns. With flNuMontas at 3, the matching columns of worksheet 1 get a nuFrequenciaLinha
    // of 3.
    for (const char* descricao : {"Matriz", "Observações", "Último Desmame", "Peso da Matriz", "Toucinho", "Score Corporal"})
        frequencia(fs, 1, d(QString::fromUtf8(descricao)), c.flNuMontas);
    for (int numero : {1, 3, 4, 21}) {
        ofereca(fs, numero, peso, S(c.flPesoMatriz));
        ofereca(fs, numero, toucinho, S(c.flEspessuraToucinhoMatriz));
        ofereca(fs, numero, score, S(c.flScoreCorporalMatriz));
    }
    ofereca(fs, 3, d(QStringLiteral("Baixa Viab.")), S(c.flLeitoesBaixaViabilidade));
    // The value A stands for both places: it makes both tests true, L or M makes one true, and N
    // makes neither true.
    const bool porLote = c.flLocalizacao == QLatin1String("L") || c.flLocalizacao == QLatin1String("A");
    const bool porMatriz = c.flLocalizacao == QLatin1String("M") || c.flLocalizacao == QLatin1String("A");
    for (int numero : {4, 21}) {
        ofereca(fs, numero, d(QStringLiteral("Localização Lote")), porLote);
        ofereca(fs, numero, d(QStringLiteral("Localização Matriz")), porMatriz);
    }
    for (int numero : {7, 8}) {
        ofereca(fs, numero, d(QStringLiteral("Funcionário")), S(c.flFuncHora));
        ofereca(fs, numero, d(QStringLiteral("Hora")), S(c.flFuncHora));
    }
    // Worksheet 12 is the one behind item 1 of the catalogue. Its first column is taken by
    // position and its description is replaced too, so a later lookup in it must use the farm's
    // own term. The size and empty tests guard the two direct indexes.
    if (fs.size() >= 12 && !fs[11].Campos.isEmpty()) {
        fs[11].Campos[0].stCaption = c.termoMarra;
        fs[11].Campos[0].stDescricao = c.termoMarra;
    }
}

void AjustaCamposPreenchimentoFormularios(QList<TFormulario>& fs, bool automatico, const std::function<QString(const QString&)>& d) {
    ofereca(fs, 1, d(QStringLiteral("Último Desmame")), automatico);
    ofereca(fs, 3, d(QStringLiteral("Ciclo")), automatico);
    ofereca(fs, 3, d(QStringLiteral("Previsão")), automatico);
    // Worksheets 1 and 3 follow the option both ways, but these columns are only ever switched on
    // here; with automatico false, worksheet 4 keeps its current state.
    if (automatico)
        for (const char* descricao : {"Previsão", "Vivos", "Recebidos", "Doados", "Mortos", "Saldo de Leitões"})
            ofereca(fs, 4, d(QString::fromUtf8(descricao)), true);
}

void AjustaCamposFaseFormularios(QList<TFormulario>& fs, int fase,
                                 const std::function<QString(const QString&)>& d) {
    const QString lote = d(QStringLiteral("Lote"));
    // Both directions are set on each call, so it can be repeated as the phase changes. Phase 4
    // offers the lot on worksheets 10 and 11 and withdraws sow and male from 11; phase 1 does the
    // reverse.
    ofereca(fs, 10, lote, fase > 2);
    ofereca(fs, 11, lote, fase > 2);
    ofereca(fs, 11, d(QStringLiteral("Matriz")), fase <= 2);
    ofereca(fs, 11, d(QStringLiteral("[Macho]")), fase <= 2);
}

QDate UltimoDiaMes(const QDate& d) {
    // An invalid date comes back unchanged. For 10 February 2024 the result is the 29th, as
    // daysInMonth accounts for leap years.
    if (!d.isValid()) return d;
    return QDate(d.year(), d.month(), d.daysInMonth());
}
