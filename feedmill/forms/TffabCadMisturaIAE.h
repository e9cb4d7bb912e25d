#pragma once
// A nucleus (premix) of the mill, shared by every farm, with its situation and weekly sale at
// this farm; a new one gets its formula from the formula editor inside the same insert.
#include "ui/forms/TfvdFormConfirmarCancelarCad2002.h"

#include <functional>

class QLabel;
class TvdCheckBox;
class TvdEdit;
class TvdMoney;
class TvdSearch;
class TvdStaticText;
struct TUltimoMovimento;

class TffabCadMisturaIAE : public TfvdFormConfirmarCancelarCad2002 {
    Q_OBJECT
public:
    explicit TffabCadMisturaIAE(QWidget* parent = nullptr);

    TvdStaticText* stNome = nullptr;
    TvdEdit* ednmMistura = nullptr;
    TvdStaticText* stCategoria = nullptr;
    TvdSearch* seCategoriaMistura = nullptr;
    TvdStaticText* stVenda = nullptr;
    TvdMoney* mKgSemana = nullptr;
    QLabel* LprodSemana = nullptr;
    TvdCheckBox* cbDesativar = nullptr;

    // Shows the formula editor of the new nucleus modally; true when it closed with OK.
    // Tests answer for it; by default the editor registered as "ffabCadFormulaMisturaIAE".
    std::function<bool(const QString& cdNucleo)> AbreFormulaNovoNucleo;

    void SetaInfoTabela() override;
    void PreparaTela() override;
    void PreencheCampos() override;
    void ValidaCamposObrigatorios() override;
    void GravaDados() override;
    void ExcluiDados() override;
    void LimpaCampos() override;

private:
    bool abreEditorFormula(const QString& cdNucleo);
    int m_alturaCheia = 0;
};
