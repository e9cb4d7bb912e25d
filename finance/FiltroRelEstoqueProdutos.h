#pragma once
// What the pharmacy and material-store report windows do alike with their filter controls: the
// required date boxes, and the sale's partner (a buyer outside, another farm of ours, or all).
#include <QDate>
#include <QList>
#include <QString>
#include <utility>

class TvdDate;
class TvdRadioButton;
class TvdSearch;
class TvdStaticText;

// The first shown, required and empty date box gets the focus and the required-field message.
bool DatasObrigatoriasPreenchidas(const QList<std::pair<TvdStaticText*, TvdDate*>>& datas);
// An empty date box is no date.
QDate DataDoCampo(TvdDate* d);

struct TParceiroVenda {
    TvdRadioButton* externa = nullptr;  // a buyer outside
    TvdRadioButton* granja = nullptr;   // another farm of ours; neither: all
    TvdStaticText* stEntidade = nullptr;
    TvdSearch* seEntidade = nullptr;
    TvdStaticText* stGranja = nullptr;
    TvdSearch* seGranja = nullptr;
};
// The search of the chosen kind shows; the other is hidden and cleared.
void MostraParceiroVenda(const TParceiroVenda& p);
// The partner kind ('E', 'S' or 'T') and the code of the buyer or of the farm chosen.
void LeParceiroVenda(const TParceiroVenda& p, QString& tipo, QString& cdEntidade, QString& cdGranja);
