#pragma once
// The hub browse window: a dark menu tree at the left whose items are rebuilt for each bar
// button, and a filter bar that shows the active filter or "Nenhum filtro aplicado".
#include "ui/forms/TfvdFormCadGridListBase2002.h"

#include <QDate>
#include <QStringList>

class TvdTreeViewMenu;

class TfvdFormCadGrid2ListBase2002 : public TfvdFormCadGridListBase2002 {
    Q_OBJECT
public:
    explicit TfvdFormCadGrid2ListBase2002(QWidget* parent = nullptr);

    TvdTreeViewMenu* ListEsq = nullptr;

    static inline const QString TextoSemFiltro = QStringLiteral("Nenhum filtro aplicado");

    virtual void MontaArvore();
    virtual void CarregaItens() {}
    virtual void MostraItem();
    virtual void GuardaPeriodo();
    virtual void PeriodoPadrao() { SetDiasFiltro(7); }
    virtual bool TemFiltro();
    virtual bool UsaFiltroPeriodo() { return true; }
    virtual void PegaTextoFiltro(QString& texto);
    virtual void MarcaFiltroAtivo();
    virtual void MarcaSemFiltro();
    virtual int PegaCodigoFiltro() { return 0; }
    virtual void SubstituiTextos(const QString& texto, QString& saida);
    virtual void AplicaPeriodo(QString& texto);
    virtual void MontaFiltroPeriodo(const QString& ultimosDias, QString& texto, const QDate& fim, const QDate& inicio);
    void LimpaFiltro() override;
    // The caption panel over the period bar, wide enough for its text.
    void PosicionaFiltro() override;
    int PosicaoTitulo() override;

    void MostraFiltro(bool filtro);
    void SetPeriodo(const QString& ultimosDias, const QDate& fim, const QDate& inicio);
    void IniciaTextoFiltro();
    void AdicionaTextoFiltro(const QString& texto);
    void MostraTextoFiltro();

    QDate DataInicial() const { return m_inicio; }
    QDate DataFinal() const { return m_fim; }
    QDate CopiaInicial() const { return m_copiaInicio; }
    QDate CopiaFinal() const { return m_copiaFim; }

protected:
    void pnBotoesvdOnChange() override;
    void DispoeControles() override;

private:
    QDate m_inicio, m_fim, m_copiaInicio, m_copiaFim;
    QString m_ultimosDias;
    QStringList m_textosFiltro;
};
