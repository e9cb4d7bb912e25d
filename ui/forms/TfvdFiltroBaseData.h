#pragma once
// The period dialog of a saved grid filter: the last N days, a date window or no period,
// kept in the farm's and user's row of a filter table whose name and key a subclass gives
// (DefineTabelaFiltro). It reads the row when it shows, checks, writes the period and the
// subclass's columns in one transaction, reads the row again into qyFiltro and closes with OK.
// What it decides lives in ui/forms/FiltroPeriodoData, without a window.
#include "ui/forms/FiltroPeriodoData.h"
#include "ui/forms/TfvdFormFiltroBase2002.h"

class TvdLabel;
class TvdMoney;
class TvdRadioButton;

class TfvdFiltroBaseData : public TfvdFormFiltroBase2002 {
    Q_OBJECT
public:
    explicit TfvdFiltroBaseData(QWidget* parent = nullptr);

    TvdRadioButton* raUltimosDias = nullptr;
    TvdMoney* Dias = nullptr;
    TvdLabel* stDias = nullptr;
    TvdRadioButton* raPeriodoData = nullptr;
    TvdRadioButton* raTodasDatas = nullptr;

    QString TabelaFiltro() const { return m_tabela; }
    QString ChaveFiltro() const { return m_chave; }
    void SetTabelaFiltro(const QString& tabela, const QString& chave);

    // Slot order of the subclasses' steps.
    virtual void DefineTabelaFiltro() {}
    virtual void CarregaFiltro();
    virtual void ValidaFiltro();
    virtual void GravaFiltroComplementar() {}
    void LimpaCampos() override;

    // The period as the controls hold it.
    virtual TFiltroPeriodo Periodo() const;
    void DiasChange(QObject* sender);
    void dtInicialChange();
    void raUltimosDiasClick(QObject* sender);

    // The farm and user whose row the dialog edits.
    QString EmpresaFiltro() const;
    QString UsuarioFiltro() const;

protected:
    void FormCreate() override;
    void FormShow() override;
    void btConfirmarClick() override;
    // The save, run by the base's confirm after the checks.
    void MontaFiltro() override;
    // Shows the refusal, focuses its control and raises the silent abort.
    [[noreturn]] void Recusa(const TRecusaFiltro& r);
    // The controls follow the period chosen without reacting to one another.
    bool m_acoplando = false;
    // Applies a period to the controls.
    void MostraPeriodo(const TFiltroPeriodo& p);

private:
    QString m_tabela = QStringLiteral("evdFiltro");
    QString m_chave = QStringLiteral("cdFiltro");
};
