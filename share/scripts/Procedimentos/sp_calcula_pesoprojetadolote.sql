/* Projected live weight of one lot's animals in a phase on a date: its head on the date at the weight its animals
   came into the phase with (the mean of its weighed entries; a room transfer is no entry) plus what the farm's
   growth curve adds from their entry age to their age on the date; a lot with no weighed entry counts the
   curve's weight at its age. The curve's weight at an age is its last weekly row's plus the daily gains after it
   (the farm's own curve, the model farm's when the farm has none). PESOMEDIO is the weight of one animal, PESOTOTAL
   that of the head; nothing in the phase gives 0 head and weight 0. */
CREATE OR ALTER PROCEDURE SP_CALCULA_PESOPROJETADOLOTE (CDEMPRESA INTEGER, CDLOTE INTEGER, CDFASE INTEGER, DATA DATE)
RETURNS (QTANIMAIS INTEGER, PESOMEDIO DOUBLE PRECISION, PESOTOTAL DOUBLE PRECISION)
AS
DECLARE VARIABLE EMPRESA INTEGER;
DECLARE VARIABLE IDADE INTEGER;
DECLARE VARIABLE PESOENTRADA DOUBLE PRECISION;
DECLARE VARIABLE IDADEENTRADA INTEGER;
DECLARE VARIABLE DIAS INTEGER;
DECLARE VARIABLE PESONAENTRADA DOUBLE PRECISION;
DECLARE VARIABLE GANHO DOUBLE PRECISION;
BEGIN
  QTANIMAIS = 0;
  PESOMEDIO = 0;
  PESOTOTAL = 0;
  EMPRESA = CDEMPRESA;
  IF (NOT EXISTS (SELECT 1 FROM emrTabelaCrescimento WHERE cdEmpresa = :CDEMPRESA)) THEN EMPRESA = 0;
  SELECT SUM(M.qtAnimais), COALESCE(:DATA - MAX(L.dtMediaNascimento), 0),
        SUM(IIF(M.qtAnimais > 0 AND M.Peso > 0 AND M.flTipo <> 'S' AND M.dtNascimento IS NOT NULL, M.Peso, 0)) /
          NULLIF(SUM(IIF(M.qtAnimais > 0 AND M.Peso > 0 AND M.flTipo <> 'S' AND M.dtNascimento IS NOT NULL, M.qtAnimais, 0)), 0),
        ROUND(SUM(IIF(M.qtAnimais > 0 AND M.Peso > 0 AND M.flTipo <> 'S' AND M.dtNascimento IS NOT NULL,
                      M.qtAnimais * (M.dtMovimentacao - M.dtNascimento), 0)) /
          NULLIF(SUM(IIF(M.qtAnimais > 0 AND M.Peso > 0 AND M.flTipo <> 'S' AND M.dtNascimento IS NOT NULL, M.qtAnimais, 0)), 0))
    FROM emrMovAnimais M
    INNER JOIN emrLote L ON L.cdLote = M.cdLote
    WHERE M.cdLote = :CDLOTE AND M.cdFase = :CDFASE AND M.cdEmpresa = :CDEMPRESA AND M.dtMovimentacao <= :DATA
    INTO :QTANIMAIS, :IDADE, :PESOENTRADA, :IDADEENTRADA;
  QTANIMAIS = COALESCE(QTANIMAIS, 0);
  IF (QTANIMAIS <= 0) THEN
  BEGIN
    QTANIMAIS = 0;
    SUSPEND;
    EXIT;
  END
  -- the curve's weight at the lot's age
  PESOMEDIO = NULL;
  DIAS = 0;
  SELECT FIRST 1 Peso, Dias FROM emrTabelaCrescimento
  WHERE cdEmpresa = :EMPRESA AND Dias <= :IDADE ORDER BY Dias DESC INTO :PESOMEDIO, :DIAS;
  SELECT COALESCE(SUM(GPD), 0) FROM emrTabelaCrescimentoPorDia
  WHERE cdEmpresa = :EMPRESA AND Dias > :DIAS AND Dias <= :IDADE INTO :GANHO;
  PESOMEDIO = COALESCE(PESOMEDIO, 0) + GANHO;
  IF (PESOENTRADA IS NOT NULL AND IDADEENTRADA IS NOT NULL AND IDADEENTRADA <= IDADE) THEN
  BEGIN
    -- the lot's own weight, moved along the curve from its entry age
    PESONAENTRADA = NULL;
    DIAS = 0;
    SELECT FIRST 1 Peso, Dias FROM emrTabelaCrescimento
    WHERE cdEmpresa = :EMPRESA AND Dias <= :IDADEENTRADA ORDER BY Dias DESC INTO :PESONAENTRADA, :DIAS;
    SELECT COALESCE(SUM(GPD), 0) FROM emrTabelaCrescimentoPorDia
    WHERE cdEmpresa = :EMPRESA AND Dias > :DIAS AND Dias <= :IDADEENTRADA INTO :GANHO;
    PESOMEDIO = PESOENTRADA + PESOMEDIO - (COALESCE(PESONAENTRADA, 0) + GANHO);
  END
  PESOTOTAL = QTANIMAIS * PESOMEDIO;
  SUSPEND;
END
