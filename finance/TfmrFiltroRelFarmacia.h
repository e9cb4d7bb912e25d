#pragma once
// The pharmacy listing behind the screen's Visualizar: purchases (1), sales (2) or stock
// adjustments (3) of vaccines and medicines in a date range, for a product, an entity and a lot.
#include "ui/forms/TfvdFormFiltroRelBase2002.h"

#include <QDate>

class TGroupBox;
class TvdDate;
class TvdQuery;
class TvdSearch;
class TvdStaticText;
class TRelatorio;

class TfmrFiltroRelFarmacia : public TfvdFormFiltroRelBase2002 {
    Q_OBJECT
public:
    explicit TfmrFiltroRelFarmacia(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);
    ~TfmrFiltroRelFarmacia() override;

    TGroupBox* gbDados = nullptr;
    TvdStaticText* stData = nullptr;
    TvdDate* daInicial = nullptr;
    TvdDate* daFinal = nullptr;
    TvdStaticText* stVacina = nullptr;
    TvdSearch* seVacina = nullptr;
    TvdStaticText* stEntidade = nullptr;
    TvdSearch* seEntidade = nullptr;
    TvdStaticText* stLote = nullptr;
    TvdSearch* seLote = nullptr;

    // Set by the pharmacy screen before the dialog shows.
    void SetTipoListagem(int tipo);
    int TipoListagem() const { return m_tipo; }
    void SetTitulo(const QString& titulo);
    void SetCaptionEntidade(const QString& caption);
    void SetPeriodo(const QDate& inicio, const QDate& fim);

    void ExecutaRelatorio() override;
    // The template and the movement letter of the kind; opens the listing query.
    virtual void MontaConsulta();
    QString Modelo() const;
    QString LetraMovimento() const;
    TvdQuery& Consulta() { return *m_consulta; }

    // The three callbacks' texts.
    QString TextoTitulo() const { return m_titulo; }
    QString TextoPeriodo() const;
    QString TextoFiltros() const;
    void RegistraEventos(TRelatorio& r) const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void dispoe();
    int m_tipo = 1;
    QString m_titulo;
    std::unique_ptr<TvdQuery> m_consulta;
};
