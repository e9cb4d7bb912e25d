#pragma once
// A ration, registered once for the whole database with one row per farm: bought ready or made
// at the mill (its first formula entered in the same insert), its weekly production and its
// situation at this farm. The herd variant adds the phases where the farm uses it.
#include "ui/forms/TfvdFormConfirmarCancelarCad2002.h"

#include <functional>

class QGroupBox;
class TvdBitBtn;
class TvdCheckBox;
class TvdEdit;
class TvdMoney;
class TvdRadioGroup;
class TvdSearch;
class TvdStaticText;
struct TUltimoMovimento;

class TffabCadRacaoIAE : public TfvdFormConfirmarCancelarCad2002 {
    Q_OBJECT
public:
    explicit TffabCadRacaoIAE(QWidget* parent = nullptr);

    TvdStaticText* stNome = nullptr;
    TvdEdit* ednmRacao = nullptr;
    TvdStaticText* stCategoria = nullptr;
    TvdSearch* seCategoriaRacao = nullptr;
    TvdRadioGroup* rgTipoRacao = nullptr;
    TvdStaticText* stProducao = nullptr;
    TvdMoney* mKgSemana = nullptr;
    TvdCheckBox* cbDesativar = nullptr;

    // The code of the ration the last save wrote (the herd variant reads it).
    QString CodigoRacao;

    // Shows the formula editor of the ration modally inside this save; answers the composition
    // it wrote, empty when it was cancelled. By default the editor registered as
    // "ffabCadFormulaRacaoIAE".
    std::function<QString(const QString& cdRacao)> AbreFormulaRacao;

    void SetaInfoTabela() override;
    void PreparaTela() override;
    void PreencheCampos() override;
    void ValidaCamposObrigatorios() override;
    void GravaDados() override;
    void ExcluiDados() override;
    void LimpaCampos() override;

    bool Produzida() const;
    void rgTipoRacaoClick();

protected:
    // The blocks under the weekly production, top to bottom; hidden ones take no room.
    virtual QList<QWidget*> BlocosAbaixo() const;
    // Places the weekly production and the blocks under the entry kind and fits the form.
    void Empilha();

private:
    QString abreFormula(const QString& cdRacao);
};

class TfmrfabCadRacaoIAE : public TffabCadRacaoIAE {
    Q_OBJECT
public:
    explicit TfmrfabCadRacaoIAE(QWidget* parent = nullptr);

    QGroupBox* gbFases = nullptr;
    TvdBitBtn *btReproducao = nullptr, *btMaternidade = nullptr, *btPreCreche = nullptr, *btCreche = nullptr, *btRecria = nullptr,
              *btTerminacao = nullptr;
    TvdCheckBox *ckReproducao = nullptr, *ckMaternidade = nullptr, *ckPreCreche = nullptr, *ckCreche = nullptr, *ckRecria = nullptr,
                *ckTerminacao = nullptr;
    TvdRadioGroup* rgTipoRacaoMaternidade = nullptr;

    // The phase boxes with their buttons, reproduction to finishing.
    QList<QPair<TvdBitBtn*, TvdCheckBox*>> Fases() const;

    void PreparaTela() override;
    void PreencheCampos() override;
    void ValidaCamposObrigatorios() override;
    void GravaDados() override;
    void ExcluiDados() override;
    void LimpaCampos() override;

    void MostraTipoRacaoMaternidade();
    // Insert mode with the caller's phase (0 and 1 reproduction ... 6 finishing) ticked and locked.
    Q_INVOKABLE void ConfiguraCadastroRacao(int fase);

protected:
    QList<QWidget*> BlocosAbaixo() const override;
};

// What the herd forms do to a ration form or formula editor their register or formula button
// just created; nothing outside Firebird.
class TfmrFormsFabricaRacao {
public:
    static void ConfiguraCadastroRacao(TfmrfabCadRacaoIAE& form, int fase);
    static void ConfiguraAlteracaoFormula(QWidget& editor, const QString& cdRacao);
};
