/* Projected live weight of a phase's stock on a date. Each lot counts its head at the weight its animals came
   into the phase with (the mean of its weighed entries; a room transfer is no entry) plus what the farm's growth
   curve adds from their entry age to their age on the date, as the lot card projects a lot's weight; a lot with
   no weighed entry counts the curve's weight at its age. The curve's weight at an age is its last weekly row's
   plus the daily gains after it (the farm's own curve, the model farm's when the farm has none). Hospital lots
   (code 0 or below) only when asked. */
CREATE OR ALTER PROCEDURE SP_CALCULA_PESOPROJETADOESTOQUE (CDEMPRESA INTEGER, CDFASE INTEGER, DATA DATE,
  HOSPITAL VARCHAR(1))
RETURNS (PESOTOTAL DOUBLE PRECISION)
AS
DECLARE VARIABLE EMPRESA INTEGER;
DECLARE VARIABLE QT INTEGER;
DECLARE VARIABLE IDADE INTEGER;
DECLARE VARIABLE PESOENTRADA DOUBLE PRECISION;
DECLARE VARIABLE IDADEENTRADA INTEGER;
DECLARE VARIABLE DIAS INTEGER;
DECLARE VARIABLE PESO DOUBLE PRECISION;
DECLARE VARIABLE PESONAENTRADA DOUBLE PRECISION;
DECLARE VARIABLE GANHO DOUBLE PRECISION;
BEGIN
  PESOTOTAL = 0;
  EMPRESA = CDEMPRESA;
  IF (NOT EXISTS (SELECT 1 FROM emrTabelaCrescimento WHERE cdEmpresa = :CDEMPRESA)) THEN EMPRESA = 0;
  FOR SELECT SUM(M.qtAnimais), COALESCE(:DATA - MAX(L.dtMediaNascimento), 0),
        SUM(IIF(M.qtAnimais > 0 AND M.Peso > 0 AND M.flTipo <> 'S' AND M.dtNascimento IS NOT NULL, M.Peso, 0)) /
          NULLIF(SUM(IIF(M.qtAnimais > 0 AND M.Peso > 0 AND M.flTipo <> 'S' AND M.dtNascimento IS NOT NULL, M.qtAnimais, 0)), 0),
        ROUND(SUM(IIF(M.qtAnimais > 0 AND M.Peso > 0 AND M.flTipo <> 'S' AND M.dtNascimento IS NOT NULL,
                      M.qtAnimais * (M.dtMovimentacao - M.dtNascimento), 0)) /
          NULLIF(SUM(IIF(M.qtAnimais > 0 AND M.Peso > 0 AND M.flTipo <> 'S' AND M.dtNascimento IS NOT NULL, M.qtAnimais, 0)), 0))
      FROM emrMovAnimais M
      INNER JOIN emrLote L ON L.cdLote = M.cdLote
      WHERE M.cdEmpresa = :CDEMPRESA AND M.cdFase = :CDFASE AND M.dtMovimentacao <= :DATA
        AND (M.cdLote > 0 OR :HOSPITAL = 'S')
      GROUP BY M.cdLote HAVING SUM(M.qtAnimais) > 0
      INTO :QT, :IDADE, :PESOENTRADA, :IDADEENTRADA DO
  BEGIN
    -- the curve's weight at the lot's age
    PESO = NULL;
    DIAS = 0;
    SELECT FIRST 1 Peso, Dias FROM emrTabelaCrescimento
    WHERE cdEmpresa = :EMPRESA AND Dias <= :IDADE ORDER BY Dias DESC INTO :PESO, :DIAS;
    SELECT COALESCE(SUM(GPD), 0) FROM emrTabelaCrescimentoPorDia
    WHERE cdEmpresa = :EMPRESA AND Dias > :DIAS AND Dias <= :IDADE INTO :GANHO;
    PESO = COALESCE(PESO, 0) + GANHO;
    IF (PESOENTRADA IS NOT NULL AND IDADEENTRADA IS NOT NULL AND IDADEENTRADA <= IDADE) THEN
    BEGIN
      -- the lot's own weight, moved along the curve from its entry age
      PESONAENTRADA = NULL;
      DIAS = 0;
      SELECT FIRST 1 Peso, Dias FROM emrTabelaCrescimento
      WHERE cdEmpresa = :EMPRESA AND Dias <= :IDADEENTRADA ORDER BY Dias DESC INTO :PESONAENTRADA, :DIAS;
      SELECT COALESCE(SUM(GPD), 0) FROM emrTabelaCrescimentoPorDia
      WHERE cdEmpresa = :EMPRESA AND Dias > :DIAS AND Dias <= :IDADEENTRADA INTO :GANHO;
      PESO = PESOENTRADA + PESO - (COALESCE(PESONAENTRADA, 0) + GANHO);
    END
    PESOTOTAL = PESOTOTAL + QT * PESO;
  END
  SUSPEND;
END
