#pragma once
// The run of one phase page of the dashboard: what to compute (the frame's calculator), what to
// show (indices against goals, stock captions, the phase's chart) and the page switch. A driver
// lives for one click or one stock message.
#include <memory>

class TfrmPainelMirel;

class TCalculate {
public:
    explicit TCalculate(TfrmPainelMirel& frame) : m_frame(frame) {}
    virtual ~TCalculate() = default;

    virtual bool JaCalculado() const = 0;
    virtual bool Calculado() const { return JaCalculado(); }
    virtual void Calcula() = 0;
    virtual void MostraIndices() { MostraEstoque(); }
    virtual void MostraEstoque() = 0;
    virtual void MontaGraficos() = 0;
    virtual void Finaliza();

    // The phase's run: calculate when needed, show, switch to its page. A failure hides the
    // wait strip, shows the page with its indices empty and goes to the log.
    TCalculate* Executa();
    TCalculate* AtualizaEstoque();

protected:
    // Page 0 reproduction .. 5 finishing.
    virtual int Pagina() const = 0;
    void MostraIndicesPagina(const double (&valores)[5]);
    TfrmPainelMirel& m_frame;
};

class TReproducaoMaternidadeCalculate : public TCalculate {
public:
    using TCalculate::TCalculate;
    bool JaCalculado() const override;
    void Calcula() override;
};

class TReproducaoCalculate : public TReproducaoMaternidadeCalculate {
public:
    using TReproducaoMaternidadeCalculate::TReproducaoMaternidadeCalculate;
    bool Calculado() const override;
    void MostraIndices() override;
    void MostraEstoque() override;
    void MontaGraficos() override;
    void Finaliza() override;

protected:
    int Pagina() const override { return 0; }
};

class TMaternidadeCalculate : public TReproducaoMaternidadeCalculate {
public:
    using TReproducaoMaternidadeCalculate::TReproducaoMaternidadeCalculate;
    bool Calculado() const override;
    void MostraIndices() override;
    void MostraEstoque() override;
    void MontaGraficos() override;
    void Finaliza() override;

protected:
    int Pagina() const override { return 1; }
};

// The lot phases 3..6 share one shape; the classes name their phase.
class TFaseLoteCalculate : public TCalculate {
public:
    TFaseLoteCalculate(TfrmPainelMirel& frame, int fase) : TCalculate(frame), m_fase(fase) {}
    bool JaCalculado() const override;
    void Calcula() override;
    void MostraIndices() override;
    void MostraEstoque() override;
    void MontaGraficos() override;
    void Finaliza() override;

protected:
    int Pagina() const override { return m_fase - 1; }
    const int m_fase;
};

class TPreCrecheCalculate : public TFaseLoteCalculate {
public:
    explicit TPreCrecheCalculate(TfrmPainelMirel& f) : TFaseLoteCalculate(f, 3) {}
};
class TCrecheCalculate : public TFaseLoteCalculate {
public:
    explicit TCrecheCalculate(TfrmPainelMirel& f) : TFaseLoteCalculate(f, 4) {}
};
class TRecriaCalculate : public TFaseLoteCalculate {
public:
    explicit TRecriaCalculate(TfrmPainelMirel& f) : TFaseLoteCalculate(f, 5) {}
};
class TTerminacaoCalculate : public TFaseLoteCalculate {
public:
    explicit TTerminacaoCalculate(TfrmPainelMirel& f) : TFaseLoteCalculate(f, 6) {}
};

// The driver of a page (0 reproduction .. 5 finishing); null for another number.
std::unique_ptr<TCalculate> CriaCalculoPainel(TfrmPainelMirel& frame, int pagina);
