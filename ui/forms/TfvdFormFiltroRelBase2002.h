#pragma once
// The base of the report filters: the screen title on a dark strip, and Visualizar (screen),
// Imprimir (printer) and Cancelar. Each print is kept in the report history under the title.
#include "ui/reports/fvdFormCustomRelGrafBase.h"

class TvdBitBtn;
class TvdLabel;
class TvdRadioGroup;

class TfvdFormFiltroRelBase2002 : public TfvdFormCustomRelGrafBase {
    Q_OBJECT
public:
    explicit TfvdFormFiltroRelBase2002(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);

    TvdLabel* stOperacaoTela = nullptr;
    TvdBitBtn* btVisualizar = nullptr;
    TvdBitBtn* btImprimir = nullptr;
    TvdBitBtn* btCancelar = nullptr;

    // Visualizar shows on screen; Imprimir sends to the printer.
    void Imprime(bool naTela);
    bool Cancelado() const { return m_cancelado; }

private:
    bool m_cancelado = false;
};

// "Ordenar Por": a report filter with the order choice.
class TfvdFormFiltroRelOrdenarBase2002 : public TfvdFormFiltroRelBase2002 {
    Q_OBJECT
public:
    explicit TfvdFormFiltroRelOrdenarBase2002(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);
    TvdRadioGroup* rgOrdenarPor = nullptr;
};

// The basic registration listings (rooms, breeds, mating groups ...), chosen by code.
class TfmrFiltroRelBasicos : public TfvdFormFiltroRelBase2002 {
    Q_OBJECT
public:
    explicit TfmrFiltroRelBasicos(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);

    TvdRadioGroup* rgOrdenarPor = nullptr;
    int TipoListagem = 0;
    QString ArquivoRelatorio;

    TfmrFiltroRelBasicos* SetTipoListagem(int codigo);
    void SetArquivoRelatorio(const QString& arquivo) { ArquivoRelatorio = arquivo; }
    virtual void PegaNomeTela(QString& texto);
    void ExecutaRelatorio() override;
    // The SQL of the last print (what qyGeral ran).
    QString UltimoSQL() const { return m_ultimoSQL; }

private:
    QString m_ultimoSQL;
};
