// The print action of the worksheet screen: each item's data, title, legend and separator,
// then the ruled grid of the builder or one of the fixed herd templates.
#include "reports/worksheets/ImpressaoFormularioLote.h"
#include "reports/worksheets/MarcadoresFormularios.h"
#include "reports/worksheets/TfmrFormulariosManejo.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/herd/DataRelatorio.h"
#include "core/sql/listas/LiteraisLista.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Datas.h"
#include "core/util/Excecoes.h"
#include "core/util/MascaraNumero.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/mrSQLFormularios.h"
#include "reportengine/ConjuntoDados.h"
#include "reportengine/Relatorio.h"
#include "reportengine/base/RelatorioBase.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/main/EstiloRelatorio.h"

#include <QGroupBox>
#include <algorithm>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>

namespace {

const QString kPartoMorte = QStringLiteral("mrFormPartoMorteMov.rtm");
// Upper bound passed when a range is not asked for. The queries receive their bounds as text, so
// "all" becomes a range from "0" or "1" up to this value.
const QString kSemIntervalo = QStringLiteral("1000000");
const QString kDatasTarefa = QStringLiteral("_____/_____/_____");

// One column and no rows. It stands in for a missing data set so that a name a template binds
// still gets a valid object instead of a null pointer.
std::shared_ptr<const IConjuntoDados> vazio() {
    return std::make_shared<TConjuntoDadosMemoria>(QStringList{QStringLiteral("cdEmpresa")});
}

// Case and surrounding blanks in the configured name do not matter. AjustaFonteTexto uses this to
// fit the integrator's longer sow identifications.
bool galdren() { return ContextoGranja.nmIntegradora.trimmed().toUpper() == QLatin1String("GALDREN"); }

// Only the caption is translated here; the legend is appended as it comes.
QString causas(const QString& palavra, const QString& legenda) { return Traduz(palavra) + QStringLiteral(": ") + legenda; }

}  // namespace

QString TfmrFormulariosManejo::SubstituiMarcadores(const QString& texto) const {
    const QString herdado = TfvdFormularioBase2002::SubstituiMarcadores(texto);
    return SubstituiMarcadoresRebanho(texto, DadosMarcadoresGranja(ContextoGranja), herdado);
}

QString TfmrFormulariosManejo::RetornaLegendaFases() const { return LegendaFases(DadosMarcadoresGranja(ContextoGranja)); }

// True only for a component bound to a data field, with the field name compared without regard to
// case; a plain label with the same text does not match.
bool TfmrFormulariosManejo::TextoDoCampo(const TComponenteImpresso& c, const QString& campo) {
    return c.modelo.tipo == TTipoComponente::Campo && c.modelo.campo.toUpper() == campo.toUpper();
}

// The base class adjusts the text first, so the values set here win. On the filled service sheet
// (item 11) two fields share one cell: the identification goes at the top and CicloRaca is pushed
// down to 6.
void TfmrFormulariosManejo::AjustaFonteTexto(TComponenteImpresso& texto) {
    TfvdFormularioBase2002::AjustaFonteTexto(texto);
    const int id = ItemID();
    const bool automatico = rbPreenchimentoAutomatico->isChecked();
    if (id == 11 && automatico) {
        if (TextoDoCampo(texto, QStringLiteral("Matriz"))) {
            if (galdren()) texto.altura = 10;  // the integrator's long identifications wrap in two lines
            else texto.topo = 1;
            // With flNuMontas at 1 the CicloRaca line below is hidden, and the identification
            // shrinks to size 8.
            if (ContextoGranja.flNuMontas == 1) texto.tamanhoFonte = 8;
        } else if (TextoDoCampo(texto, QStringLiteral("CicloRaca"))) {
            texto.altura = 10;
            texto.tamanhoFonte = 8;
            texto.topo = 6;
            if (ContextoGranja.flNuMontas == 1) texto.visivel = false;
        }
    } else if ((id == 21 || id == 23) && galdren() && TextoDoCampo(texto, QStringLiteral("Matriz"))) {
        texto.tamanhoFonte = 7;
    }
}

// Does nothing while no report exists. It acts only on the report relGeral holds at that moment,
// so a report created later needs another call, as in PreparaParto.
void TfmrFormulariosManejo::AplicaMargens() {
    if (relGeral) AplicaMargens(relGeral->Modelo());
}

void TfmrFormulariosManejo::AplicaMargens(TModeloRelatorio& modelo) {
    const TMargensFormulario& m = MargensFormulario();
    modelo.margemTopo = m.topo;
    modelo.margemBase = m.base;
    modelo.margemEsquerda = m.esquerda;
    modelo.margemDireita = m.direita;
}

// The legend text and the optional rows come from the same query. Callers here pass tipo 1 for
// death causes and 2 for discard causes; colunas names the flags of the animal groups concerned.
QString TfmrFormulariosManejo::CausasOcorrencia(const QStringList& colunas, int tipo, std::shared_ptr<const IConjuntoDados>* destino) {
    TvdQuery q(&Base().Conexao());
    const QString legenda = TmrSQLFormularios::RetornaCausasOcorrencia(q, colunas, tipo);
    if (destino) *destino = ConjuntoDaConsulta(q);
    return legenda;
}

// Each case adjusts local copies of form number, title, separator and data, and the shared build
// at the end uses them. A case that prints with its own template, or refuses, returns before that
// build, otherwise a second sheet would follow.
void TfmrFormulariosManejo::ExecutaRelatorio() {
    const int id = ItemID();
    // 1. The feed sheet with its dates needs both ends of the period.
    if (id == 62 && ckImprimirDatasMes->Checked() &&
        (!daRacaoIni->GetData().isValid() || !daRacaoFim->GetData().isValid())) {
        // Refused before the base class runs and before any data set is replaced, so a missing
        // date leaves the state of the screen's last print untouched.
        MensagemErro(QStringLiteral("Você solicitou que o formulário viesse preenchido com um período de datas.\r\r"
                                    "Para isso, você precisa informar as datas de início e fim."));
        daRacaoIni->setFocus();
        return;
    }
    // 2. and 3.
    TfvdFormularioBase2002::ExecutaRelatorio();
    // The screen keeps these sets between prints. Emptying them stops rows of a previously printed
    // item from reaching the next one, and PreparaParto relies on set 2 being empty, not null, for
    // its blank death grid.
    for (int i = 2; i <= 7; ++i) qySubRel[i] = vazio();
    qyAux = vazio();
    // 4.
    Legenda.clear();
    QString orientacao;
    bool exemplo = ckImprimirExemplo->Checked();
    const int linhas = 0;
    // Starts as the form chosen on the screen. Cases that do not change it print that form; the
    // Prepara methods taking it by reference may replace it.
    int formulario = FormularioAtual;
    QTreeWidgetItem* item = TreeView1->currentItem();
    QString titulo = item ? item->text(0) : QString();
    int separador = kSemSeparador;
    // This copies the pointer, so a later assignment to qyGeral does not reach it. Every case that
    // refills qyGeral and goes on to the shared build must therefore assign dados again.
    std::shared_ptr<const IConjuntoDados> dados = qyGeral;
    AplicaMargens();

    // 5.
    switch (id) {
    case 1:
        if (!PreparaCioMarra(formulario)) return;
        break;
    case 2: Legenda = causas(QStringLiteral("Causas de Morte"), CausasOcorrencia({QStringLiteral("flMatriz"), QStringLiteral("flReprodutor")}, 1)); break;
    case 3:
    case 6:
        Legenda = causas(QStringLiteral("Causas de Descarte"), CausasOcorrencia({QStringLiteral("flMatriz"), QStringLiteral("flReprodutor")}, 2));
        break;
    case 5: PreparaVacinas(false); break;
    case 7:
        if (!PreparaFichaMatriz()) return;
        break;
    case 11:
        if (!PreparaCobertura(formulario)) return;
        dados = qyGeral;
        break;
    case 14:
        Legenda = Traduz(QStringLiteral("Tipo de perda reprodutiva: A:Aborto - R:Repetição de cio - F:Falsa Prenhez "),
                         QStringLiteral("TEXTO_FORMULARIO_PERDAREPRODUTIVA"));
        break;
    case 21: {
        // Replaces the menu text with a title that carries a blank for the location, to be filled
        // in by hand.
        titulo = Traduz(QStringLiteral("Formulário de Parto")) + QStringLiteral(" - ") + Traduz(QStringLiteral("Localização")) +
                 QStringLiteral(":________");
        TvdQuery q(&Base().Conexao());
        QString tipos;
        // One query serves twice: its types go into the legend text and its rows into Aux.
        mrSQLFirebird.RetornaTiposParto(q, tipos);
        qyAux = ConjuntoDaConsulta(q);
        Legenda = Traduz(QStringLiteral("Tipo de Parto (TP)")) + QStringLiteral(": ") + tipos;
        // Empty in this class; a subclass can supply the orientation by overriding
        // RetornaOrientacao.
        orientacao = RetornaOrientacao();
        if (!PreparaParto(orientacao, titulo, exemplo)) return;
        dados = qyGeral;
        break;
    }
    case 22: PreparaMorteMovimentacao(formulario, titulo, separador); break;
    case 23:
        if (rbPreenchimentoAutomatico->isChecked()) {
            TvdQuery q(&Base().Conexao());
            // Without a range the query gets days 1 to 1000000. The filled sheet uses form 4 and
            // the blank one form 21.
            const bool entre = rbEntreDesmame->isChecked();
            TmrSQLFormularios::RetornaFormularioDesmame(q, entre ? QString::number(edDiasInicialDesmame->value()) : QStringLiteral("1"),
                                                        entre ? QString::number(edDiasFinalDesmame->value()) : kSemIntervalo,
                                                        QString::number(rgOrderByDesmame->ItemIndex()));
            dados = ConjuntoDaConsulta(q);
            formulario = 4;
        } else formulario = 21;
        break;
    case 62:
        PreparaRacao();
        dados = qyGeral;
        break;
    case 63: PreparaVacinas(true); break;
    case 64: PreparaFormGeral(titulo); break;
    case 31:
    case 41:
    case 51:
    case 61:
    // The lot sheets have their own template and print completely inside ImprimeFormLote, so the
    // grid build below must not run.
    case 91: ImprimeFormLote(); return;
    default: break;
    }

    // 6.
    MontaFormulario(dados, formulario, linhas, orientacao, titulo, exemplo, Legenda, separador);
    ImprimeFormulario();
}

// Model 2 is a ruled grid, form 12, left to the caller. Model 1 prints cards from a fixed template
// here and returns false even on success, because nothing remains for the caller to print.
bool TfmrFormulariosManejo::PreparaCioMarra(int& formulario) {
    formulario = 12;
    if (!rbModelo1->isChecked()) return true;
    if (ListaMarras->count() == 0) {
        MensagemErro(QStringLiteral("Selecione ao menos uma matriz para visualizar a ficha."));
        return false;
    }
    TvdQuery q(&Base().Conexao());
    TmrSQLFormularios::RetornaMarrasGrupoFormulario(q);
    std::shared_ptr<const IConjuntoDados> marras = ConjuntoDaConsulta(q);
    if (marras->Vazio()) {
        // Blank cards: the fields stay empty.
        auto brancas = std::make_shared<TConjuntoDadosMemoria>(
            QStringList{QStringLiteral("Ident"), QStringLiteral("dtNascimento"), QStringLiteral("nmRaca"), QStringLiteral("PesoEntrada")});
        // Enough empty rows for the chosen layout: index 2 gets 8 blank cards, the others get 4.
        // Without rows the template would have no card to repeat.
        const int n = rgFichasCioPorFormulario->ItemIndex() == 2 ? 8 : 4;
        for (int i = 0; i < n; ++i) brancas->AdicionaLinha({QVariant(), QVariant(), QVariant(), QVariant()});
        marras = brancas;
    }
    qyGeral = marras;
    static const QString modelos[] = {QStringLiteral("mrFormCioMarra.rtm"), QStringLiteral("mrFormCioMarra1.rtm"),
                                      QStringLiteral("mrFormCioMarra2.rtm")};
    // The group reports -1 when nothing is selected; clamping keeps the index inside the three
    // templates and falls back to the first.
    const int i = std::clamp(rgFichasCioPorFormulario->ItemIndex(), 0, 2);
    relGeral.reset();
    Base().ImprimeDataSet(qyGeral, modelos[i]);
    return false;
}

// Prints one card per sow of the saved group. Aux is used twice: first to read the group's codes,
// then for the task list, which is what it holds when the template prints. The order of these
// steps therefore matters.
bool TfmrFormulariosManejo::PreparaFichaMatriz() {
    TvdQuery grupo(&Base().Conexao());
    grupo.SQL() << QStringLiteral("SELECT * FROM emrGrupoFichaMatriz WHERE cdEmpresa = ") + ListaSQL::Codigo(vdAplicacao.GetEmpresa())
                << QStringLiteral("ORDER BY Ordem");
    grupo.Open();
    qyAux = ConjuntoDaConsulta(grupo);
    QStringList codigos;
    // The codes pass through a number before being joined into the filter, giving for instance
    // "12,15,40".
    for (int i = 0; i < qyAux->NumLinhas(); ++i) codigos << QString::number(qyAux->Valor(i, QStringLiteral("cdMatriz")).toLongLong());
    if (codigos.isEmpty()) {
        gbGrupoMatrizes->setFocus();
        MensagemErro(QStringLiteral("Selecione ao menos uma matriz para visualizar o formulário."));
        return false;
    }
    TmrCustomSQL::TFiltroAvaliacaoMatrizes filtro;
    filtro.matrizes = codigos.join(QLatin1Char(','));
    filtro.ordem = 4;
    TvdQuery q(&Base().Conexao());
    mrSQLFirebird.RetornaAvaliacaoMatrizes(q, filtro);
    qyGeral = ConjuntoDaConsulta(q);
    TvdQuery tarefas(&Base().Conexao());
    TmrSQLFormularios::RetornaTarefasFormulario(tarefas);
    qyAux = ConjuntoDaConsulta(tarefas);
    QStringList nomes, datas;
    // Names and date blanks come back as two parallel lists. Joined with line breaks they fill two
    // separate memos, so entry i of one must stay beside entry i of the other.
    ListaTarefasFichaMatriz(*qyAux, TamanhoNomeTarefa(), nomes, datas);
    m_tarefas[0] = nomes.join(QLatin1Char('\n'));
    m_tarefas[1] = datas.join(QLatin1Char('\n'));
    // The same query also fills set 2, bound as "SubRel2". The legend is kept without a caption
    // here because eventoMostraCausasMortalidadeMaternidade puts "Causas: " before it.
    Legenda = CausasOcorrencia({QStringLiteral("flLeitaoLactante")}, 1, &qySubRel[2]);
    relGeral.reset();
    Base().ImprimePipeline(RetornaTemplateFormMatriz(), qyGeral);
    return false;
}

bool TfmrFormulariosManejo::PreparaCobertura(int& formulario) {
    if (rbPreenchimentoAutomatico->isChecked()) {
        // Age and days are independent filters, and one left on "all" is passed as 0 to 1000000.
        // Ages 200 to 260 with all days give "200", "260", "0", "1000000"; the ages come first in
        // the call.
        const bool idades = rbEntreCobertura2->isChecked(), dias = ebEntreCobertura1->isChecked();
        TvdQuery q(&Base().Conexao());
        TmrSQLFormularios::RetornaFormularioCobertura(
            q, idades ? QString::number(edIdadeInicialCobertura->value()) : QStringLiteral("0"),
            idades ? QString::number(edIdadeFinalCobertura->value()) : kSemIntervalo,
            dias ? QString::number(edDiasInicialCobertura->value()) : QStringLiteral("0"),
            dias ? QString::number(edDiasFinalCobertura->value()) : kSemIntervalo, QString::number(rgOrderByCobertura->ItemIndex()));
        qyGeral = ConjuntoDaConsulta(q);
        formulario = 1;
        return true;
    }
    // The four-column sheet is drawn wider for the same columns.
    int impressas = 0;
    // Form numbers start at 1 while the list starts at 0. A number outside the list leaves the
    // count at zero, which selects form 1 below.
    if (formulario >= 1 && formulario <= Formularios.size())
        for (const TCampoFormulario& c : Formularios[formulario - 1].Campos)
            if (c.Impresso()) ++impressas;
    formulario = impressas == 4 ? 2 : 1;
    return true;
}

// Three outcomes: the filled sheet replaces qyGeral and returns true, the plain blank sheet
// returns true with nothing changed, and the joint farrowing and death page is built and printed
// here, returning false.
bool TfmrFormulariosManejo::PreparaParto(const QString& orientacao, const QString& titulo, bool exemplo) {
    if (rbPreenchimentoAutomatico->isChecked()) {
        const bool entre = rbEntreParto->isChecked();
        TvdQuery q(&Base().Conexao());
        mrSQLFirebird.RetornaMatrizesPrevisao(q, entre ? QString::number(edDiasInicialParto->value()) : QStringLiteral("1"),
                                              entre ? QString::number(edDiasFinalParto->value()) : kSemIntervalo,
                                              QString::number(rgOrderByParto->ItemIndex()));
        qyGeral = ConjuntoDaConsulta(q);
        return true;
    }
    if (!rbIncluirFormularioMorte->isChecked()) return true;
    // The farrowing sheet and the death sheet share one page.
    relGeral = std::make_shared<TRelatorio>(TModeloRelatorio::LeArquivo(PastaModelos() + kPartoMorte));
    // Bound under the name the template itself declares for its main data, so the template can
    // rename it without a change here.
    relGeral->DefineDados(relGeral->Modelo().dados, qyGeral);
    relGeral->RegistraEventoTexto(QStringLiteral("AjustaFonteTexto"), [this](TComponenteImpresso& c, QString&) { AjustaFonteTexto(c); });
    // Needed again: the earlier call in ExecutaRelatorio worked on the report that was just
    // replaced.
    AplicaMargens();
    // Selects the part of the page that the next MontaFormulario fills, so each of the two calls
    // must come directly before its own grid.
    DefineSubRelatorio(QStringLiteral("SubRelatorio1"));
    // Twelve farrowings is also the fallback when neither 8 nor 10 is ticked.
    const int partos = rbPartos8->isChecked() ? 8 : rbPartos10->isChecked() ? 10 : 12;
    MontaFormulario(qyGeral, 3, partos, orientacao, titulo, exemplo, Legenda, kSemSeparador);
    // Replaced only after the farrowing grid received the legend of birth types; moving this up
    // would put death causes under the farrowing grid.
    Legenda = causas(QStringLiteral("Causas de Mortalidade"), CausasOcorrencia({QStringLiteral("flLeitaoLactante")}, 1));
    // Farms with maternity control get the combined death and movement form 7 without separator;
    // the others get the death form 8 with separator 6. PreparaMorteMovimentacao uses the same
    // pairs.
    const bool controle = ContextoGranja.FlagS(QStringLiteral("flControleMaternidade"));
    const int morte = controle ? 7 : 8;
    const QString tituloMorte = Traduz(controle ? QStringLiteral("Formulário de Morte e Movimentação") : QStringLiteral("Formulário de Morte"));
    DefineSubRelatorio(QStringLiteral("SubRelatorio2"));
    MontaFormulario(qySubRel[2], morte, 0, QString(), tituloMorte, exemplo, Legenda, controle ? kSemSeparador : 6);
    ImprimeFormulario();
    return false;
}

void TfmrFormulariosManejo::PreparaMorteMovimentacao(int& formulario, QString& titulo, int& separador) {
    Legenda = causas(QStringLiteral("Causas de Mortalidade"), CausasOcorrencia({QStringLiteral("flLeitaoLactante")}, 1));
    // Without maternity control only the death sheet applies. The choice is set in the control
    // itself, so the switch below and the screen agree.
    if (!ContextoGranja.FlagS(QStringLiteral("flControleMaternidade"))) rgComposicaoMorteMovimentacao->SetItemIndex(1);
    switch (rgComposicaoMorteMovimentacao->ItemIndex()) {
    case 0:
        formulario = 9;
        titulo = Traduz(QStringLiteral("Formulário de Movimentação"));
        // A sheet of movements alone has no deaths, so the causes loaded above are dropped.
        Legenda.clear();
        separador = 4;
        break;
    case 1:
        formulario = 8;
        titulo = Traduz(QStringLiteral("Formulário de Morte"));
        separador = 6;
        break;
    // Also reached when no option is selected, since the index is then neither 0 nor 1.
    default:
        formulario = 7;
        titulo = Traduz(QStringLiteral("Formulário de Morte e Movimentação"));
        separador = kSemSeparador;
        break;
    }
}

void TfmrFormulariosManejo::PreparaRacao() {
    Legenda = RetornaLegendaFases();
    if (ckImprimirRodapeRacoes->Checked()) {
        TmrCustomSQL::TFasesRacao f;
        // The two arrays are matched by position, so a phase added or moved in one must change in
        // the other.
        bool* fases[] = {&f.reproducao, &f.maternidade, &f.preCreche, &f.creche, &f.recria, &f.terminacao};
        const TvdCheckBox* marcas[] = {ckReproducao, ckMaternidade, ckPreCreche, ckCreche, ckRecria, ckTerminacao};
        const bool porFase = rgFormRacaoOpcao->ItemIndex() == 1;
        // Unless the choice is by phase, all six count. By phase, a box must be ticked and not
        // hidden, so a tick left in a box the farm does not show is ignored. isHidden is used
        // because isVisible would also be false whenever the surrounding page is not on display.
        for (int i = 0; i < 6; ++i) *fases[i] = !porFase || (!marcas[i]->isHidden() && marcas[i]->Checked());
        TvdQuery q(&Base().Conexao());
        QString racoes;
        mrSQLFirebird.RetornaRacoesFases(q, 7, f, racoes);
        qyAux = ConjuntoDaConsulta(q);
        Legenda += QStringLiteral("\r\r") + Traduz(QStringLiteral("Rações"), QStringLiteral("RACOES")) + QStringLiteral(": ") + racoes;
    }
    // Both dates were already checked at the start of ExecutaRelatorio. Without this option
    // qyGeral stays as the base class left it.
    if (ckImprimirDatasMes->Checked()) {
        TvdQuery q(&Base().Conexao());
        mrSQLFirebird.RetornaDatasFormulario(q, daRacaoIni->GetData(), daRacaoFim->GetData());
        qyGeral = ConjuntoDaConsulta(q);
    }
}

// The legend starts with the phase abbreviations and, if the footer is wanted, gains the vaccine
// codes and then the medicine codes. The herd call sets the first two phase arguments, the lot
// call the following four.
void TfmrFormulariosManejo::PreparaVacinas(bool lotes) {
    const QString s = QStringLiteral("S");
    Legenda = lotes ? RetornaLegendaFases()
                    : Traduz(QStringLiteral("Fases: PR=Plantel Reprodutivo  -  REP=Reprodução (Cobertura/Gestação)  -  MAT=Maternidade"));
    if (!ckImprimirRodapeVacinas->Checked()) return;
    const char* tipos[] = {"V", "M"};
    // The order counts: vaccines open a new paragraph with two breaks and medicines follow on the
    // next line. Aux is replaced on each pass, so it ends up holding the medicines.
    for (const char* tipo : tipos) {
        TvdQuery q(&Base().Conexao());
        if (lotes) mrSQLFirebird.AbreListaVacinas(q, QLatin1String(tipo), {}, {}, s, s, s, s, {}, 1);
        else mrSQLFirebird.AbreListaVacinas(q, QLatin1String(tipo), s, s, {}, {}, {}, {}, QStringLiteral("A"), 1);
        const QString codigos = TmrCustomSQL::RetornaLegendaCodigos(q);
        qyAux = ConjuntoDaConsulta(q);
        if (tipo[0] == 'V') Legenda += QStringLiteral("\r\r") + Traduz(QStringLiteral("Vacinas")) + QStringLiteral(": ") + codigos;
        else Legenda += QStringLiteral("\r") + Traduz(QStringLiteral("Medicamentos")) + QStringLiteral(": ") + codigos;
    }
}

void TfmrFormulariosManejo::PreparaFormGeral(QString& titulo) {
    Legenda.clear();
    // An unselected group (-1) is treated as the first option. The title is that option's own
    // text, and only options 0 and 1 have a legend.
    const int composicao = std::clamp(rgOpcaoFormGeralLote->ItemIndex(), 0, 4);
    titulo = rgOpcaoFormGeralLote->Items().value(composicao);
    if (composicao == 0)
        Legenda = QStringLiteral("Tipos de Venda (T.V.):  N = Normal,  A = Auto-consumo,  L = Leitão desclassificado,  D = Doação");
    else if (composicao == 1)
        Legenda = causas(QStringLiteral("Causas de Morte"), CausasOcorrencia({QStringLiteral("flLeitao"), QStringLiteral("flTerminado")}, 1));
}

// Reads the controls as they stand now, so changes not yet kept in the model are printed too.
// Ticks and line counts have separate lengths because not every section has lines.
TFaseModeloFormLote TfmrFormulariosManejo::OpcoesFormLote() const {
    TFaseModeloFormLote o;
    for (int i = 0; i < SecoesFormLote; ++i) o.marcado[i] = cbSecoesLote[i]->Checked();
    for (int k = 0; k < SecoesLinhasFormLote; ++k) o.linhas[k] = moLinhasLote[k]->value();
    return o;
}

void TfmrFormulariosManejo::ImprimeFormLote() {
    // The tens digit of the item is the phase: 31 gives 3 and 91 gives 9. The lot goes in both as
    // code and as the text shown in the search field.
    const TImpressaoFormLote d =
        PreparaImpressaoFormLote(Base().Conexao(), ItemID() / 10, LoteFormLote(), pesqLote->text(), OpcoesFormLote());
    qyGeral = d.geral;
    qyAux = d.tarefas;
    // The sections are not numbered like the sub-reports; the table gives the slot for section k,
    // and LigaEventosFormulario later binds that slot by name.
    for (int k = 0; k < SecoesLinhasFormLote; ++k) qySubRel[SubRelatorioSecaoFormLote[k]] = d.linhas[k];
    Legenda = d.legenda;
    relGeral.reset();
    // relGeral was just dropped, so the margins cannot be set through it; the callback sets them
    // on the report being prepared.
    Base().ImprimePipeline(ModeloFormularioLote, qyGeral, [this](TRelatorio& r) { AplicaMargens(r.Modelo()); });
}

// Names must match those written in the templates exactly. The callbacks capture this screen and
// read its legend, tasks and controls when they run, so the screen has to outlive the report.
void TfmrFormulariosManejo::LigaEventosFormulario(TRelatorio& r) {
    // A set the report already has is kept; a missing one gets the screen's set, or an empty one
    // if that is null.
    if (!r.Dados(QStringLiteral("Aux"))) r.DefineDados(QStringLiteral("Aux"), qyAux ? qyAux : vazio());
    for (int i = 2; i <= 9; ++i) {
        const QString nome = QStringLiteral("SubRel%1").arg(i);
        if (!r.Dados(nome)) r.DefineDados(nome, qySubRel[i] ? qySubRel[i] : vazio());
    }
    r.RegistraEventoTexto(QStringLiteral("eventoFormataDataCalendario"), [](TComponenteImpresso& c, QString& texto) {
        texto = FormataDataCalendarioRelatorio(texto, c.Nome());
    });
    r.RegistraEvento(QStringLiteral("eventoMostraCausasMortalidadeMaternidade"),
                     [this](TComponenteImpresso& c) { c.texto = Traduz(QStringLiteral("Causas")) + QStringLiteral(": ") + Legenda; });
    r.RegistraEvento(QStringLiteral("ppCausasGetMemo"), [this](TComponenteImpresso& c) { c.texto = Legenda; });
    // Registered with no action, so the name the templates use resolves and the component's height
    // stays as designed.
    r.RegistraEvento(QStringLiteral("eventoGetAlturaCausasMortalidadeFormularioLote"), [](TComponenteImpresso&) {});
    r.RegistraEvento(QStringLiteral("eventoGetTextoQuantidadeFormularioLote"),
                     [](TComponenteImpresso& c) { c.texto = Traduz(QStringLiteral("Quantidade")); });
    r.RegistraEvento(QStringLiteral("eventoMostraTarefasMatrizLeitoesMaternidade"), [this](TComponenteImpresso& c) {
        // Both memos get the same size so that each task name stays level with its date blank.
        c.tamanhoFonte = 7;
        c.texto = m_tarefas[c.Nome() == QLatin1String("ppmemDatasTarefas") ? 1 : 0];
    });
    // This handler and the next test the same box in opposite ways, so exactly one of the two
    // layouts shows.
    r.RegistraEvento(QStringLiteral("eventoMovimentacaoComAnotacaoReceptora"),
                     [this](TComponenteImpresso& c) { c.visivel = cbAnotarMatrizesMov->Checked(); });
    r.RegistraEvento(QStringLiteral("eventoMovimentacaoSemAnotacaoReceptora"),
                     [this](TComponenteImpresso& c) { c.visivel = !cbAnotarMatrizesMov->Checked(); });
    const auto hora = [](TComponenteImpresso& c) { c.visivel = ContextoGranja.FlagS(QStringLiteral("flFuncHora")); };
    r.RegistraEvento(QStringLiteral("eventoFuncionarioHora"), hora);
    r.RegistraEvento(QStringLiteral("eventoFuncionarioHora2"), hora);
    // Tests for "N" itself and not for the absence of "S", so a flag with another value does not
    // show this text.
    r.RegistraEvento(QStringLiteral("eventoFuncionarioHoraNaoColetado"),
                     [](TComponenteImpresso& c) { c.visivel = ContextoGranja.Flag(QStringLiteral("flFuncHora")) == QLatin1String("N"); });
    r.RegistraEvento(QStringLiteral("eventoBaixaViabilidade"),
                     [](TComponenteImpresso& c) { c.visivel = ContextoGranja.flLeitoesBaixaViabilidade == QLatin1String("S"); });
    r.RegistraEvento(QStringLiteral("eventoGetTextoCalendario"), [](TComponenteImpresso& c) {
        // Blanks for handwriting: divided by slashes for calendar "G", one unbroken line for the
        // others.
        c.texto = ContextoGranja.flCalendario.trimmed() == QLatin1String("G") ? QStringLiteral("____/____/____") : QStringLiteral("_____________");
    });
    r.RegistraEvento(QStringLiteral("ppLabel49GetText"), [this](TComponenteImpresso& c) {
        // A sheet without a lot is a blank form, so it carries no date either.
        c.texto = LoteFormLote().isEmpty() ? QString() : QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    });
    r.RegistraEvento(QStringLiteral("eventoFormCioMarraID"), [](TComponenteImpresso& c) {
        // Reads the row being printed. On blank cards the value is null and converts to empty
        // text, leaving just the caption to write beside; breed and birth date work the same way.
        c.texto = Traduz(ContextoGranja.TermoMarra()) + QStringLiteral(": ") + c.contexto.ValorCorrente(QStringLiteral("ppGeral"), QStringLiteral("Ident")).toString();
    });
    r.RegistraEvento(QStringLiteral("eventoFormCioMarraRaca"), [](TComponenteImpresso& c) {
        c.texto = Traduz(QStringLiteral("Raça")) + QStringLiteral(": ") + c.contexto.ValorCorrente(QStringLiteral("ppGeral"), QStringLiteral("nmRaca")).toString();
    });
    r.RegistraEvento(QStringLiteral("eventoFormCioMarraNascimento"), [](TComponenteImpresso& c) {
        c.texto = Traduz(QStringLiteral("Data de nascimento")) + QStringLiteral(": ") +
                  c.contexto.ValorCorrente(QStringLiteral("ppGeral"), QStringLiteral("dtNascimento")).toString();
    });
    r.RegistraEvento(QStringLiteral("eventoFormCioMarraPeso"), [](TComponenteImpresso& c) {
        // Null must be tested before formatting: converted to a number it would become zero, and
        // blank cards would show a weight of zero instead of an empty space.
        const QVariant peso = c.contexto.ValorCorrente(QStringLiteral("ppGeral"), QStringLiteral("PesoEntrada"));
        c.texto = Traduz(QStringLiteral("Peso de entrada")) + QStringLiteral(": ") +
                  (peso.isNull() ? QString() : FormataMascara(peso.toDouble(), QStringLiteral("0.00")));
    });
}
