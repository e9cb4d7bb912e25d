#pragma once
// What the worksheet screen offers, decided without a window: the phase buttons of the farm,
// the worksheets of each phase, the panel layout and worksheet number of each item, and the
// optional columns the farm's settings and the auto-fill option offer.
#include <QDate>
#include <functional>
#include <QList>
#include <QString>

struct TGlobaisGranja;
struct TFormulario;

// The farm settings the screen reads (those the main window loads at login).
struct TCondicoesFormularios {
    QString flSPS = QStringLiteral("C");
    QString flReproducao = QStringLiteral("S"), flMaternidade = QStringLiteral("S"), flPreCreche = QStringLiteral("S"),
            flCreche = QStringLiteral("S"), flRecria = QStringLiteral("S"), flTerminacao = QStringLiteral("S");
    QString flHospital = QStringLiteral("N");
    QString flControleMaternidade = QStringLiteral("N");
    QString flPesoMatriz = QStringLiteral("N"), flEspessuraToucinhoMatriz = QStringLiteral("N"),
            flScoreCorporalMatriz = QStringLiteral("N"), flLeitoesBaixaViabilidade = QStringLiteral("N");
    QString flLocalizacao = QStringLiteral("N");
    QString flFuncHora = QStringLiteral("N");
    int flNuMontas = 1;
    QString termoMarra = QStringLiteral("Marrã"), termoMarras = QStringLiteral("Marrãs"), termoMacho = QStringLiteral("Macho"),
            termoHospital = QStringLiteral("Hospital");
    QString idioma = QStringLiteral("0");  // the language code of the run
};
TCondicoesFormularios CondicoesFormularios(const TGlobaisGranja& g, const QString& idioma);

// Phase tags of the bar.
enum TFaseFormulario { ffPlantel = 0, ffReproducao, ffMaternidade, ffPreCreche, ffCreche, ffRecria, ffTerminacao, ffGeral, ffHospital = 9 };

struct TBotaoFaseFormulario {
    int tag = 0;
    QString nome;     // btPrimeiro ...
    QString legenda;  // "Plantel" ...
    QString imagem;   // the bitmap's name, "_OVER"/"_DOWN" for its other states
    bool visivel = false;
};
// Every button of the bar in its order, visible or not.
QList<TBotaoFaseFormulario> BotoesFaseFormularios(const TCondicoesFormularios& c);
// The bar's left margin: 10 on a full-cycle farm, 100 when the general button is hidden, else 0.
int MargemBarraFormularios(const TCondicoesFormularios& c);
// The first phase to press: the remembered one unless it is 0 or its button is hidden; else the first shown (-1 none).
int FaseInicialFormularios(const TCondicoesFormularios& c, int lembrada);
// The phase the screen last opened on, kept while the program runs.
int& FaseLembradaFormularios();

struct TItemCatalogoFormulario {
    QString grupo;   // the group node's caption
    QString titulo;  // the item's caption
    QString pagina;  // the option sheet shown
    int id = 0;
    QString Chave() const { return pagina + QLatin1Char('#') + QString::number(id); }
};
// The worksheets of a phase, in tree order (before the user's access items are applied).
QList<TItemCatalogoFormulario> CatalogoFormularios(int fase, const TCondicoesFormularios& c);
// The caption of the composition radio of the farrowing sheet, and the composition item the
// maternity item sets (1 "Formulário de morte", 2 "Ambos"); pieces translated, joined by " + ".
QString LegendaPartoComMorte(const TCondicoesFormularios& c);
int ComposicaoMorteMovimentacaoPadrao(const TCondicoesFormularios& c);

// How an item lays its panels out.
enum class TLayoutFormulario { Nenhum, Esconde, Vacina, CioMarra, Cobertura, Parto, MorteMovimentacao, Desmame, MaeDeLeite,
                               FormMatriz, FormLote, Racao, FormGeral };
struct TOpcoesItemFormulario {
    TLayoutFormulario layout = TLayoutFormulario::Nenhum;
    int formulario = 0;  // the worksheet whose columns are listed; 0 none
};
// indiceGeral: item of rgOpcaoFormGeralLote; indiceMorteMov: item of rgComposicaoMorteMovimentacao.
TOpcoesItemFormulario OpcoesItemFormulario(int id, int indiceGeral, int indiceMorteMov);
// The death/movement composition: its worksheet (9, 8, 9) and its title.
int FormularioMorteMovimentacao(int indice);
QString TituloMorteMovimentacao(int indice);

// Columns offered by the farm's settings (once when the screen opens). The descriptions are
// looked up as `descricao` turns them into what the loaded definitions hold (placeholders, translation).
void AjustaCamposGranjaFormularios(QList<TFormulario>& formularios, const TCondicoesFormularios& c,
                                   const std::function<QString(const QString&)>& descricao);
// Columns offered by the auto-fill option on the covering (1), farrowing (3) and weaning (4) sheets.
void AjustaCamposPreenchimentoFormularios(QList<TFormulario>& formularios, bool automatico,
                                          const std::function<QString(const QString&)>& descricao);
// Columns of worksheets 10 and 11 by the phase the screen shows.
void AjustaCamposFaseFormularios(QList<TFormulario>& formularios, int fase,
                                 const std::function<QString(const QString&)>& descricao);

// The last day of the date's month.
QDate UltimoDiaMes(const QDate& d);
