#pragma once
// The worksheet builder: data-collection sheets whose columns are rows of evdFormulario and
// evdFormularioCampo (per farm), laid out at print time as a ruled grid inside the
// sub-report "SubRelatorio1" of "vdFormularioLimpo.rtm". The window is also a report list
// with a check list of the optional columns; the chosen ones are kept per farm.
// Every measure is millimetres, taken with the report engine's font metrics.
#include "ui/reports/fvdRelBase2002.h"

#include <QDate>
#include <QList>
#include <memory>

class QGroupBox;
class QListWidget;
class QListWidgetItem;
class TRelatorio;
class IConjuntoDados;

struct TCampoFormulario {
    int cdFormularioCampo = 0;
    QString stCaptionGrupo;
    QString stCaption;  // empty: a spacer column without rules
    QString stField;
    QString stDescricao;  // after placeholders, translation and the first "&" removed
    int nuLarguraMinima = 0;
    int nuPercentLargura = 0;  // 0 or below: flexible
    int nuFrequenciaLinha = 1;
    bool flObrigatorio = false;
    bool flVisivelImpressao = false;
    bool flVisivelInterface = false;
    int nuGrupoVisivel = 0;
    QString stValorExemplo;

    // Printed: offered here, and mandatory or chosen.
    bool Impresso() const { return flVisivelInterface && (flObrigatorio || flVisivelImpressao); }
};

struct TFormulario {
    int cdFormulario = 0;
    QString stTitulo;
    int nuCamposFlexiveis = 0;  // columns with a percentage below 0, offered or not
    QList<TCampoFormulario> Campos;
};

class TfvdFormularioBase2002 : public TfvdRel2ListBase2002 {
    Q_OBJECT
public:
    static constexpr double kAlturaLinha = 7;  // one ruled line of the grid
    static constexpr int kMaxLinhas = 255;
    static constexpr int kSemSeparador = 255;

    explicit TfvdFormularioBase2002(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);

    // Virtual operations, in this order in every subclass.
    virtual void AjustaFonteTexto(TComponenteImpresso& texto);
    virtual void MontaInterface(int formulario, QListWidget* lista);
    virtual void AjustaAlturaCampos();
    virtual QString SubstituiMarcadores(const QString& texto) const;
    virtual int TamanhoFonte() const { return UsarFontesGrandes ? 14 : 10; }
    virtual int TamanhoFonteCampo(const QString& campo) const;
    virtual Qt::Alignment AlinhamentoCampo(const QString& campo) const;

    // The print action: printer check, fresh template, the sub-report to build in. Subclasses
    // call it first, then MontaFormulario, then ImprimeFormulario.
    void ExecutaRelatorio() override;
    // The standard frame without the logo; the footer grown under the legend when it moved there.
    virtual void AjustaRelatorio(TModeloRelatorio& m);
    virtual void FinalizaRelatorio();
    // Prints what was built to the chosen destination.
    void ImprimeFormulario();

    void CarregaFormularios();
    // rows 0: as many as fit the page (at most 255); orientation "P" landscape, "R" as the
    // template, else landscape when the minimum widths need it; separator: the column index
    // before which an extra rule is drawn when the sheet has no group captions (255: none).
    void MontaFormulario(std::shared_ptr<const IConjuntoDados> dados, int formulario, int linhas, const QString& orientacao,
                         const QString& titulo, bool exemplo, const QString& legenda, int separador = kSemSeparador);
    // Another sub-report of the loaded template becomes the one built in (a second sheet on the page).
    void DefineSubRelatorio(const QString& nome);
    void MostraCamposFormulario(int formulario) { MontaInterface(formulario, lsCampos); }
    TFormulario* LocalizaFormulario(int codigo);
    static int LocalizaCampoFormulario(const TFormulario& f, const QString& texto);
    static void SetVisivelInterface(TFormulario& f, const QString& descricao, bool valor);
    void MarcaGrupoVisivel(QListWidget* lista, TFormulario& f, bool estado, int grupo);
    void GravaVisibilidadeImpressao();
    void lsCamposClickCheck(QListWidgetItem* item);
    // Height of the legend under the grid for a sheet W wide.
    static double AlturaLegenda(const QString& legenda, double largura);

    QGroupBox* gbCamposFormulario = nullptr;
    QListWidget* lsCampos = nullptr;
    int ColunasCampos = 2;

    QList<TFormulario> Formularios;  // position 1.. = worksheet number
    int FormularioAtual = 0;
    bool VisibilidadeAlterada = false;
    double PercentualLivre = 100;
    double AlturaRodape = 0;
    bool UsarFontesGrandes = false;
    qint16 QtdeLinhasAdicionais = 0;

    std::shared_ptr<TRelatorio> relGeral;
    std::shared_ptr<const IConjuntoDados> qyGeral;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    QChar ModoConfiguracao() const override { return QLatin1Char('F'); }
    void btConfigvdOnAfterCreateForm(TfvdFormConfigRelGraf2002& d) override;
    void btConfigvdOnAfterCloseForm(TfvdFormConfigRelGraf2002& d, bool confirmado) override;
    // The worksheet at a position; the plain message naming the operation, then a silent abort.
    TFormulario& Definicao(int formulario, const QString& operacao);
    TComponenteModelo& SubRelatorio();

private:
    void esvaziaGeral();
    void ajustaColunasCampos(int largura = -1);
    QString m_subRelatorio;
    bool m_preenchendo = false;
};
