#pragma once
// What the mill's report screen does to a loaded template before it prints, kept apart from
// the window: the title and period labels, the quantity and value reformatting of the named
// fields, the unit averages of the summary, the batch columns of the formula sheets, the
// blank forms' captions and copies, and the callbacks the templates name.
#include <QString>
#include <array>
#include <optional>

class TRelatorio;

// A text that is a number (only digits and "( ) + , - .") in the mask, thousand separators
// dropped and parentheses kept; an empty number is 0. Any other text comes back unchanged.
QString FormataTextoNumericoFabrica(const QString& texto, const QString& mascara);
// A number written with Brazilian separators ("1.234,50"); nullopt when it is not one.
std::optional<double> LeNumeroFabrica(const QString& texto);
// A total divided by its quantity in the value mask; 0 in the mask when the quantity is 0.
QString TextoMediaUnitariaFabrica(double total, double quantidade);
// One line's quantity in a batch of `batida` kg of a formula weighing `pesoTotal`; 0 without weight.
double QuantidadeNaBatida(double batida, double quantidade, double pesoTotal);

// A traceability refused by the database with its reason between form feeds: "Não é possível
// exibir o relatório pois:", a line break and that reason. Empty when the message has no form feed.
QString MensagemRastreioRecusado(const QString& mensagem);

// The blank forms (ids 71 to 78): title, party caption, item caption and template.
struct TFormularioEmBranco {
    QString titulo, parte, tipoItem, modelo;
};
// Empty for an id that is not a blank form.
TFormularioEmBranco FormularioEmBranco(int id);
// Copies by the option chosen: 1, 5, 10 or the number typed (1 to 100) for the fourth.
int CopiasFormulario(int opcao, int especificado);

// What the screen hands the template.
struct TImpressaoFabrica {
    int id = 0;  // the report
    QString titulo, periodo;
    QString parte, tipoItem;  // blank forms
    // Batch weights of a formula sheet; nullopt: that batch is off.
    std::array<std::optional<double>, 3> batidas;
    // The sale caption of LabelEntidade ends in ":" (the second grouping).
    bool entidadeComDoisPontos = false;
    bool notaUnica = false;  // a single note chosen: the note reports print no summary
};

// Binds the screen's callbacks and sets the named components of the loaded template.
void PreparaImpressaoFabrica(TRelatorio& relatorio, const TImpressaoFabrica& impressao);
